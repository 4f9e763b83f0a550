// A headless game on the sample module: the character zaps a rod of fire bolts at a cave rat walled in
// with it, then activates the lantern of the First Light and the blade of Embers it wears.
#include <gtest/gtest.h>

#include <string>

#include "cave/cave_grid.h"
#include "cave/features.h"
#include "foundation/hooks.h"
#include "foundation/message_ring.h"
#include "foundation/quarks.h"
#include "interface/map_panel.h"
#include "monsters/monster_list.h"
#include "monsters/monster_place.h"
#include "objects/lookup_kind.h"
#include "objects/object_flags.h"
#include "objects/object_record.h"
#include "objects/pack.h"
#include "objects/rod_svals.h"
#include "player/pending_work.h"
#include "player/player_type.h"
#include "support/game_session.h"

namespace {

constexpr int RACE_CAVE_RAT = 2;
constexpr int ARTIFACT_FIRST_LIGHT = 3;
constexpr int ARTIFACT_EMBERS = 40;
constexpr int SV_EMBER_BLADE = 40;

struct scene_watch {
    s16 rat = 0;
    s16 rat_hp = 0, rat_maxhp = 0;
    bool rat_alive = false;
    bool zapped = false;
    bool burnt_by_the_rod = false; // the rat was hurt or dead once the rod had spent its mana
    s16 rod_mana = -1, lantern_timeout = -1, blade_timeout = -1;
    int keys = 0;
} watch;

object_type* pack_object(int tval, int name1) {
    for (int i = 0; i < INVEN_PACK; i++) {
        object_type& o = player->inventory_real[i];
        if (o.k_idx && o.tval == tval && o.name1 == name1) return &o;
    }
    return nullptr;
}

void give_rod(int sval, int tip, const char* tag) {
    object_type o;
    object_prep(&o, lookup_kind(TV_ROD_MAIN, sval));
    o.pval = tip;
    o.pval2 = o.timeout = 40;
    object_aware(&o);
    object_known(&o);
    o.note = static_cast<u16>(quark_add(tag));
    inven_carry(&o, false);
}

// The artifact made on its kind, known and inscribed, in the equipment slot.
void wear_artifact(int slot, int tval, int sval, int name1, const char* tag) {
    object_type& o = player->inventory_real[slot];
    object_prep(&o, lookup_kind(tval, sval));
    o.name1 = static_cast<byte>(name1);
    object_aware(&o);
    object_known(&o);
    o.note = static_cast<u16>(quark_add(tag));
    equip_item_count++;
}

void walled_pocket(int y0, int x0, int y1, int x1) {
    for (int y = y0; y <= y1; y++)
        for (int x = x0; x <= x1; x++) {
            cave_type& c = cave_grid[y][x];
            if (c.m_idx) delete_monster_idx(c.m_idx);
            bool rim = y == y0 || y == y1 || x == x0 || x == x1;
            cave_set_feat(y, x, rim ? FEAT_WALL_EXTRA : FEAT_FLOOR);
            c.info |= CAVE_GLOW;
        }
}

bool set_the_scene(const char*) {
    player_type& p = *player;
    give_rod(10, SV_ROD_FIRE_BOLT, "@z1");
    wear_artifact(INVEN_LITE, TV_LITE, 1, ARTIFACT_FIRST_LIGHT, "@A1");
    object_wipe(&p.inventory_real[INVEN_WIELD]);
    equip_item_count--;
    wear_artifact(INVEN_WIELD, TV_SWORD, SV_EMBER_BLADE, ARTIFACT_EMBERS, "@A2");
    p.chp = p.mhp = 30000;
    walled_pocket(p.py - 2, p.px - 2, p.py + 2, p.px + 6);
    watch.rat = place_monster_one(p.py, p.px + 3, RACE_CAVE_RAT, 0, false, MSTATUS_ENEMY);
    if (watch.rat) watch.rat_maxhp = m_list[watch.rat].maxhp = m_list[watch.rat].hp = 200;
    verify_panel();
    p.update |= PU_VIEW | PU_MONSTERS | PU_DISTANCE | PU_BONUS;
    return false;
}

// Before each key: the rat's hit points and the objects' recharges as the last command left them.
bool watch_the_scene(const char*) {
    watch.keys++;
    if (watch.rat) {
        const monster_type& m = m_list[watch.rat];
        watch.rat_alive = m.r_idx == RACE_CAVE_RAT;
        watch.rat_hp = m.hp;
    }
    const object_type* rod = pack_object(TV_ROD_MAIN, 0);
    watch.rod_mana = rod ? rod->timeout : -1;
    if (rod && rod->timeout < 40 && !watch.zapped) {
        watch.zapped = true;
        watch.burnt_by_the_rod = !watch.rat_alive || watch.rat_hp < watch.rat_maxhp;
    }
    watch.lantern_timeout = player->inventory_real[INVEN_LITE].timeout;
    watch.blade_timeout = player->inventory_real[INVEN_WIELD].timeout;
    player->skill_dev = 150; // the rolls are not what this game is about
    return false;
}

bool said(const std::string& text) {
    for (int age = 0; age < message_count(); age++)
        if (message_text_at(age) == text) return true;
    return false;
}

TEST(devices_game, a_rod_of_fire_bolts_burns_a_rat_and_worn_artifacts_activate) {
    bool played = false;
    for (unsigned seed = 1; seed <= 5 && !played; seed++) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        watch = scene_watch{};
        game_session game;
        add_hook(HOOK_GAME_START, set_the_scene, "test devices");
        add_hook(HOOK_KEYPRESS, watch_the_scene, "test devices watch");
        // Zap east, activate the lantern's sunlight east, the blade's fire bolt east, then a pause so the
        // watch sees what the last command left. Each turn after a use the rod regains a point of mana
        // and the recharges count down.
        game.play("z16A16A265{Ctrl+x}", seed);
        if (!watch.rat) continue;
        played = true;
        EXPECT_LT(watch.rod_mana, 40) << "the fire bolt tip's cost";
        EXPECT_TRUE(watch.zapped);
        EXPECT_TRUE(watch.burnt_by_the_rod);
        EXPECT_TRUE(said("You activate it..."));
        EXPECT_TRUE(said("A line of sunlight appears."));
        EXPECT_GT(watch.lantern_timeout, 0);
        EXPECT_LE(watch.lantern_timeout, 10);
        EXPECT_TRUE(said("It is covered in fire..."));
        EXPECT_GT(watch.blade_timeout, 0);
        EXPECT_LE(watch.blade_timeout, 15);
    }
    EXPECT_TRUE(played) << "no seed let the rat be placed";
}

} // namespace
