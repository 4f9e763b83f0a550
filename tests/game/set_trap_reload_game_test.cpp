// A headless game on the sample module: the character sets a sling trap kit in a corridor while an
// object below the kit's slot goes away, saves (which packs the object list) and quits; in a fresh
// start-up of the savefile a cave rat walks down the corridor onto the trap.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "cave/cave_grid.h"
#include "cave/features.h"
#include "foundation/hooks.h"
#include "foundation/message_ring.h"
#include "foundation/quarks.h"
#include "game/game_state.h"
#include "gamedata/monster_info.h"
#include "gamedata/name_lookups.h"
#include "gamedata/skill_info.h"
#include "monsters/monster_flags.h"
#include "monsters/monster_list.h"
#include "monsters/monster_place.h"
#include "objects/floor.h"
#include "objects/consumable_svals.h"
#include "objects/lookup_kind.h"
#include "objects/object_flags.h"
#include "objects/object_list.h"
#include "objects/object_record.h"
#include "objects/pack.h"
#include "player/player_type.h"
#include "player/skills.h"
#include "support/game_session.h"
#include "support/walled_pocket.h"

namespace {

struct trap_scene {
    int commands = 0;
    int trap_y = 0, trap_x = 0;
    s16 filler = 0;        // the object below the kit's slot, deleted once the trap is set
    s16 kit_slot_set = 0;  // the kit's slot as the trap was set
    int loaded = -1;       // shots in the trap as it was set
    int rat_idx = 0;
} scene;

void give_tagged(int tval, int sval, int number, const char* tag) {
    object_type o;
    object_prep(&o, lookup_kind(tval, sval));
    o.number = static_cast<byte>(number);
    object_aware(&o);
    object_known(&o);
    o.note = static_cast<u16>(quark_add(tag));
    inven_carry(&o, false);
}

void remove_monsters_but(int keep) {
    for (int i = 1; i < m_max; i++)
        if (m_list[i].r_idx && i != keep) delete_monster_idx(i);
}

// A lit corridor along the player's row, from six grids west to three east, with nothing lying in it.
void corridor_at(int y, int x) {
    for (int dx = -7; dx <= 4; dx++)
        for (int dy = -1; dy <= 1; dy++) {
            delete_object(y + dy, x + dx);
            cave_grid[y + dy][x + dx].t_idx = 0;
        }
    walled_pocket(y - 1, x - 7, y + 1, x + 4);
}

// Command 1 (the skill action): the corridor, a sling kit and five shots in the pack, the Disarming
// skill, and a ration lying east that takes a slot below the trap's. Command 2 (the step east): the trap
// is set, so the ration goes, leaving a hole under the kit and its load.
bool stage_the_trap(const char*) {
    player_type& p = *player;
    scene.commands++;
    remove_monsters_but(0);
    if (scene.commands == 1) {
        scene.trap_y = p.py, scene.trap_x = p.px;
        corridor_at(p.py, p.px);
        give_tagged(TV_TRAPKIT, SV_TRAPKIT_SLING, 1, "@1");
        give_tagged(TV_SHOT, 0, 5, "@2");
        s_info[SKILL_DISARMING].value = 1000;
        object_type ration;
        object_prep(&ration, lookup_kind(TV_FOOD, SV_FOOD_RATION));
        scene.filler = floor_carry(p.py, p.px + 3, &ration);
    }
    const cave_type& trap = cave_grid[scene.trap_y][scene.trap_x];
    if (scene.commands == 2 && trap.feat == FEAT_MON_TRAP) {
        scene.kit_slot_set = trap.special2;
        scene.loaded = o_list[trap.special].number;
        delete_object_idx(scene.filler);
    }
    p.chp = p.mhp;
    return false;
}

// Command 1 of the loaded game: a cave rat three grids west of the trap, awake, too dull to notice the
// trap and walking straight. Every command after: nobody else comes, the character is kept whole.
bool send_the_rat(const char*) {
    player_type& p = *player;
    scene.commands++;
    if (scene.commands == 1) {
        int rat = test_monster_name("Cave rat");
        // The start-up's own race table, given back when the session ends.
        r_info[rat].flags1 &= ~(RF1_RAND_25 | RF1_RAND_50 | RF1_FRIENDS);
        r_info[rat].flags2 |= RF2_STUPID;
        int y = scene.trap_y, x = scene.trap_x - 3;
        remove_monsters_but(0);
        if (place_monster_aux(y, x, rat, false, false, MSTATUS_ENEMY)) {
            scene.rat_idx = cave_grid[y][x].m_idx;
            m_list[scene.rat_idx].csleep = 0;
            m_list[scene.rat_idx].hp = m_list[scene.rat_idx].maxhp = 30000;
        }
    }
    remove_monsters_but(scene.rat_idx);
    p.chp = p.mhp;
    return false;
}

bool said_ending(const std::string& end) {
    for (int age = 0; age < message_count(); age++) {
        const std::string text = message_text_at(age);
        if (text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0)
            return true;
    }
    return false;
}

// Held shut: packing the object list for the save moved the kit to a lower slot while the trap grid
// (and the grid the file got, written before the packing) still named the old one; after the reload the
// rat found the trap "broken" and it turned to floor without firing.
TEST(set_trap_reload_game, a_trap_set_before_a_save_fires_after_the_reload) {
    game_session game;
    scene = trap_scene{};
    add_hook(HOOK_KEYPRESS, stage_the_trap, "test trap");
    ASSERT_EQ(game.play("m@Set a monster trap{Return}123{Return}6{Ctrl+x}"), "");
    del_hook(HOOK_KEYPRESS, stage_the_trap);
    ASSERT_NE(scene.kit_slot_set, 0) << "the trap was not set";
    EXPECT_EQ(scene.loaded, 3);
    const cave_type& trap = cave_grid[scene.trap_y][scene.trap_x];
    ASSERT_EQ(trap.feat, FEAT_MON_TRAP);
    // The save's packing moved the kit, so the reload below meets a moved trap.
    EXPECT_LT(trap.special2, scene.kit_slot_set);

    scene.commands = 0;
    auto hook_the_rat = [] { add_hook(HOOK_KEYPRESS, send_the_rat, "test rat"); };
    ASSERT_EQ(game.play_loaded(std::string(12, ','), hook_the_rat), "");
    del_hook(HOOK_KEYPRESS, send_the_rat);
    ASSERT_TRUE(savefile_loaded);
    ASSERT_NE(scene.rat_idx, 0);
    EXPECT_TRUE(said_ending("Cave rat sets off a trap!"));
    // A sling kit fires once and is gone; the shots it did not fire stay on the floor.
    EXPECT_NE(cave_grid[scene.trap_y][scene.trap_x].feat, FEAT_MON_TRAP);
}

} // namespace
