// Whole headless games on the sample module where the Mage casts from the book it starts with and uses
// the module's wand and staff: the skill action, the book and spell prompts and the device commands of
// the engine, the module's listing, casting and device scripts, and the bolt that the spells package
// fires reaching a monster through the projection engine.
#include <gtest/gtest.h>

#include <string>

#include "cave/cave_grid.h"
#include "cave/features.h"
#include "foundation/hooks.h"
#include "foundation/message_ring.h"
#include "foundation/quarks.h"
#include "gamedata/name_lookups.h"
#include "gamedata/object_info.h"
#include "interface/map_panel.h"
#include "magic/effect_types.h"
#include "magic/projection.h"
#include "magic/spell_projection.h"
#include "monsters/monster_list.h"
#include "monsters/monster_place.h"
#include "objects/lookup_kind.h"
#include "objects/object_flags.h"
#include "objects/object_record.h"
#include "objects/pack.h"
#include "player/pending_work.h"
#include "player/player_type.h"
#include "support/character_keys.h"
#include "support/game_session.h"

namespace {

// One cast of the book's first spell, Manathrust, to the east; the Escape closes any prompt the cast
// left open (a failed cast asks for no direction, and the 6 then steps east).
const std::string cast_east = "maaa6{Escape}";
constexpr int casts = 8;

struct bolt_watch {
    int keys = 0;
    s16 m_idx = 0;
    int mana_bolts = 0;                    // Manathrusts the player fired while the mould stood
    int hp_taken = 0;                      // hit points those bolts took
    int lowest_csp = 0;                    // the least mana the character had at a key
    int wand_spell = -1, staff_spell = -1; // the spells the device kinds name
    bool has_book = false;
    std::string said; // the messages of the game, newest first
} watch;

void walled_pocket(int y0, int x0, int y1, int x1) {
    for (int y = y0; y <= y1; y++)
        for (int x = x0; x <= x1; x++) {
            cave_type& c = cave_grid[y][x];
            if (c.m_idx) delete_monster_idx(c.m_idx);
            bool rim = y == y0 || y == y1 || x == x0 || x == x1;
            c.feat = rim ? FEAT_WALL_EXTRA : FEAT_FLOOR;
            c.info |= CAVE_GLOW;
        }
}

// At the first key a sturdy blue mould (it never moves) stands four grids east of the Mage in a lit
// pocket; at every key the Mage's hit points come back and its least mana so far is kept.
bool set_the_scene(const char*) {
    player_type& p = *player;
    if (!watch.keys++) {
        walled_pocket(p.py - 2, p.px - 2, p.py + 2, p.px + 7);
        if (place_monster_aux(p.py, p.px + 4, test_monster_name("Blue mould"), false, false, MSTATUS_ENEMY)) {
            watch.m_idx = cave_grid[p.py][p.px + 4].m_idx;
            m_list[watch.m_idx].hp = m_list[watch.m_idx].maxhp = 3000;
        }
        verify_panel();
        p.update |= PU_VIEW | PU_MONSTERS | PU_DISTANCE;
        watch.lowest_csp = p.csp;
        watch.wand_spell = k_info[711].pval2;
        watch.staff_spell = k_info[712].pval2;
        watch.has_book = p.inventory_real[0].tval == TV_BOOK && p.inventory_real[0].sval == 1;
        return false;
    }
    p.chp = p.mhp;
    if (p.csp < watch.lowest_csp) watch.lowest_csp = p.csp;
    if (p.csp < 3) p.csp = p.msp;
    return false;
}

// The real projection, measuring what the player's mana bolts take from the mould.
bool measured_spell(int who, int rad, int y, int x, int dam, int typ, u32 flg) {
    monster_type* m = watch.m_idx ? &m_list[watch.m_idx] : nullptr;
    const bool mana_bolt = who == 0 && typ == GF_MANA && m && m->r_idx;
    const int before = mana_bolt ? m->hp : 0;
    const bool seen = project(who, rad, y, x, dam, typ, flg);
    if (mana_bolt) {
        watch.mana_bolts++;
        watch.hp_taken += before - m->hp;
    }
    return seen;
}

} // namespace

TEST(sample_magic_game, the_mage_casts_a_bolt_from_its_book_at_a_monster) {
    watch = bolt_watch{};
    game_session game;
    game.creation_keys = character_keys::mage();
    add_hook(HOOK_KEYPRESS, set_the_scene, "test scene");
    const spell_project_fn was = spell_project;
    spell_project = measured_spell;
    std::string keys;
    for (int i = 0; i < casts; i++)
        keys += cast_east;
    EXPECT_EQ(game.play(keys + "{Ctrl+x}"), "");
    spell_project = was;
    for (int age = 0; age < message_count(); age++)
        watch.said += std::string(message_text_at(age)) + "\n";
    ASSERT_NE(watch.m_idx, 0);
    // A cast fails now and then (its chance is in the list), but not eight times running.
    EXPECT_GT(watch.mana_bolts, 0) << watch.said;
    EXPECT_GT(watch.hp_taken, 0) << watch.said;
    EXPECT_LT(watch.lowest_csp, player->msp) << "each cast takes its mana";
    EXPECT_TRUE(watch.has_book);
    // The device kinds name their spells, which the module's scripts declared before the kinds were read.
    EXPECT_EQ(watch.wand_spell, 0);
    EXPECT_EQ(watch.staff_spell, 2);
}

namespace {

// The module's device of the tval, known, with five charges at level 10, inscribed with its tag.
void give_device(int tval, const char* tag) {
    object_type o;
    object_prep(&o, lookup_kind(tval, 1));
    o.pval2 = k_info[o.k_idx].pval2;
    o.pval = 5;
    o.pval3 = (10 << 16) | 10;
    object_aware(&o);
    object_known(&o);
    o.note = static_cast<u16>(quark_add(tag));
    inven_carry(&o, false);
}

int charges_of(int tval) {
    for (int i = 0; i < INVEN_PACK; i++) {
        const object_type& o = player->inventory_real[i];
        if (o.k_idx && o.tval == tval) return o.pval;
    }
    return -1;
}

struct device_watch {
    int wand_charges = -1, staff_charges = -1;
} devices;

// The scene of the first game, the wand and the staff in the pack at the first key, and their charges
// as the last command left them at every key.
bool give_the_devices(const char* key) {
    set_the_scene(key);
    if (watch.keys == 1) {
        give_device(TV_WAND, "@a1");
        give_device(TV_STAFF, "@u1");
    }
    player->skill_dev = 150; // the device rolls are not what this game is about
    devices.wand_charges = charges_of(TV_WAND);
    devices.staff_charges = charges_of(TV_STAFF);
    return false;
}

bool said(const std::string& text) {
    for (int age = 0; age < message_count(); age++)
        if (message_text_at(age) == text) return true;
    return false;
}

} // namespace

TEST(sample_magic_game, the_wand_fires_its_bolt_and_the_staff_lights_the_room) {
    // Even a skilled hand fails a device now and then: the first of a few seeds in which neither
    // device fails sets the scene.
    bool failed = true, lit = false;
    for (unsigned seed = 1; seed < 8 && failed; seed++) {
        SCOPED_TRACE(seed);
        watch = bolt_watch{};
        devices = device_watch{};
        game_session game;
        game.creation_keys = character_keys::mage();
        add_hook(HOOK_KEYPRESS, give_the_devices, "test devices");
        const spell_project_fn was = spell_project;
        spell_project = measured_spell;
        // Aim the wand east, use the staff, then a pause so the watch sees what the last command left.
        EXPECT_EQ(game.play("a16u1{Escape}{Escape}{Ctrl+x}", seed), "");
        spell_project = was;
        failed =
            said("You failed to use the wand properly.") || said("You failed to use the staff properly.");
        lit = said("You are surrounded by a white light.");
    }
    ASSERT_NE(watch.m_idx, 0);
    EXPECT_EQ(watch.mana_bolts, 1);
    EXPECT_GT(watch.hp_taken, 0);
    EXPECT_EQ(devices.wand_charges, 4);
    EXPECT_EQ(devices.staff_charges, 4);
    EXPECT_TRUE(lit);
}
