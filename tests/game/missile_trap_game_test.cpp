// Headless games on the sample module: the character shoots a cave rat dead, walks over and picks its
// arrow up, then steps onto a trap door and falls through it; and the character sets a sling trap kit
// with the skill action, and a cave rat coming for it down a corridor sets it off.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cave/cave_grid.h"
#include "cave/features.h"
#include "cave/level_state.h"
#include "cave/trap_place.h"
#include "foundation/hooks.h"
#include "foundation/quarks.h"
#include "gamedata/name_lookups.h"
#include "gamedata/skill_info.h"
#include "monsters/monster_list.h"
#include "monsters/monster_place.h"
#include "objects/lookup_kind.h"
#include "objects/object_flags.h"
#include "objects/object_list.h"
#include "objects/object_record.h"
#include "objects/pack.h"
#include "player/player_type.h"
#include "player/skills.h"
#include "support/game_session.h"
#include "support/shown_messages.h"

namespace {

struct shot_watch {
    int keys = 0;
    int rat_y = 0, rat_x = 0, rat = 0;
    bool rat_dead = false;
    int arrows_after_pickup = -1;
    int depth_before_door = -1;
} watch;

int quiver_and_pack_arrows() {
    int n = 0;
    for (const object_type& o : player->inventory_real)
        if (o.k_idx && o.tval == TV_ARROW) n += o.number;
    return n;
}

// Command 1: a long bow, five arrows and a clear row east with a frail rat three grids away. Command 7
// (after the shot, four steps and a pick-up): the arrows are counted, a trap door laid to the east.
bool stage_the_range(const char*) {
    player_type& p = *player;
    watch.keys++;
    if (watch.keys == 1) {
        object_prep(&p.inventory_real[INVEN_BOW], lookup_kind(TV_BOW, SV_LONG_BOW));
        object_type* arrows = &p.inventory_real[INVEN_AMMO];
        object_prep(arrows, lookup_kind(TV_ARROW, 1));
        arrows->number = 5;
        p.ammo_tval = TV_ARROW; // as the bonus calculation will find it
        for (int dx = 1; dx <= 5; dx++) {
            cave_type& c = cave_grid[p.py][p.px + dx];
            if (c.m_idx) delete_monster_idx(c.m_idx);
            c.feat = FEAT_FLOOR;
            c.o_idx = 0;
            c.t_idx = 0;
        }
        watch.rat_y = p.py, watch.rat_x = p.px + 3;
        watch.rat = test_monster_name("Cave rat");
        if (place_monster_aux(watch.rat_y, watch.rat_x, watch.rat, false, false, MSTATUS_ENEMY)) {
            monster_type& m = m_list[cave_grid[watch.rat_y][watch.rat_x].m_idx];
            m.hp = m.maxhp = 1;
        }
    }
    if (watch.keys == 3) {
        int here = cave_grid[watch.rat_y][watch.rat_x].m_idx;
        watch.rat_dead = !here || m_list[here].r_idx != watch.rat;
    }
    if (watch.keys == 7) {
        watch.arrows_after_pickup = quiver_and_pack_arrows();
        watch.depth_before_door = dun_level;
        cave_grid[p.py][p.px + 1].t_idx = TRAP_OF_TRAP_DOOR;
    }
    return false;
}

TEST(missile_trap_game, shoot_a_rat_pick_up_the_arrow_and_fall_through_a_trap_door) {
    // f6: fire east; 6666g: walk east and pick the arrow up; 6: onto the trap door. Whether the arrow
    // survives the kill is luck: the first seed of a few in which it does.
    unsigned seed = 1;
    for (; seed <= 8; seed++) {
        SCOPED_TRACE(seed);
        game_session game;
        watch = shot_watch{};
        add_hook(HOOK_KEYPRESS, stage_the_range, "test range");
        EXPECT_EQ(game.play("f6666g66{Ctrl+x}", seed), "");
        del_hook(HOOK_KEYPRESS, stage_the_range);
        EXPECT_TRUE(watch.rat_dead);
        if (watch.arrows_after_pickup != 5) continue;
        bool fell = false;
        for (const std::string& s : shown())
            fell |= s == "You fell through a trap door!";
        EXPECT_TRUE(fell);
        EXPECT_EQ(dun_level, watch.depth_before_door + 1);
        break;
    }
    EXPECT_LE(seed, 8u) << "in no seed did the arrow survive the kill";
}

struct trap_watch {
    int commands = 0;
    int trap_y = 0, trap_x = 0;
    bool trap_set = false;
    int loaded = -1; // shots on the trap's grid as it was set
    int rat = 0, rat_idx = 0, rat_maxhp = 0, rat_least_hp = 0;
    bool rat_dead = false;
} trapper;

// Tagged, so each prompt picks its item by the tag's digit wherever the pack sorts it.
void give_tagged(int tval, int sval, int number, const char* tag) {
    object_type o;
    object_prep(&o, lookup_kind(tval, sval));
    o.number = static_cast<byte>(number);
    object_aware(&o);
    object_known(&o);
    o.note = static_cast<u16>(quark_add(tag));
    inven_carry(&o, false);
}

void remove_other_monsters() {
    for (int i = 1; i < m_max; i++)
        if (m_list[i].r_idx && i != trapper.rat_idx) delete_monster_idx(i);
}

// A corridor along the player's row, from six grids west to three east, walled on every side.
void dig_corridor(int y, int x) {
    for (int dx = -7; dx <= 4; dx++) {
        bool inside = dx > -7 && dx < 4;
        for (int dy = -1; dy <= 1; dy++) {
            cave_type& c = cave_grid[y + dy][x + dx];
            c.o_idx = 0;
            c.t_idx = 0;
            cave_set_feat(y + dy, x + dx, inside && dy == 0 ? FEAT_FLOOR : FEAT_WALL_EXTRA);
        }
    }
}

// Command 1 (the skill action): a sling trap kit and five iron shots in the pack, the Disarming skill,
// the town emptied and a corridor dug. Command 2 (the step east off the trap): a cave rat three grids
// west, awake. Every command after: the rat's health is followed, the character kept whole.
bool stage_the_trap(const char*) {
    player_type& p = *player;
    trapper.commands++;
    if (trapper.commands == 1) {
        trapper.trap_y = p.py, trapper.trap_x = p.px;
        remove_other_monsters();
        dig_corridor(p.py, p.px);
        give_tagged(TV_TRAPKIT, SV_TRAPKIT_SLING, 1, "@1");
        give_tagged(TV_SHOT, 0, 5, "@2");
        s_info[SKILL_DISARMING].value = 1000;
    }
    const cave_type& trap = cave_grid[trapper.trap_y][trapper.trap_x];
    if (trapper.commands == 2 && trap.feat == FEAT_MON_TRAP) {
        trapper.trap_set = true;
        trapper.loaded = o_list[trap.special].number;
        trapper.rat = test_monster_name("Cave rat");
        int y = trapper.trap_y, x = trapper.trap_x - 3;
        if (place_monster_aux(y, x, trapper.rat, false, false, MSTATUS_ENEMY)) {
            trapper.rat_idx = cave_grid[y][x].m_idx;
            monster_type& m = m_list[trapper.rat_idx];
            m.csleep = 0;
            trapper.rat_maxhp = trapper.rat_least_hp = m.hp;
        }
    }
    if (trapper.rat_idx) {
        remove_other_monsters();
        const monster_type& m = m_list[trapper.rat_idx];
        if (m.r_idx != trapper.rat)
            trapper.rat_dead = true;
        else
            trapper.rat_least_hp = std::min<int>(trapper.rat_least_hp, m.hp);
    }
    p.chp = p.mhp;
    return false;
}

int pack_count(int tval) {
    int n = 0;
    for (int i = 0; i < INVEN_PACK; i++) {
        const object_type& o = player->inventory_real[i];
        if (o.k_idx && o.tval == tval) n += o.number;
    }
    return n;
}

// A message about the cave rat, under whatever ego it came with, that ends with the text.
bool told_of_rat(const std::string& end) {
    for (const std::string& s : shown())
        if (s.rfind("The ", 0) == 0 && s.find("Cave rat" + end) != std::string::npos &&
            s.size() == s.find("Cave rat" + end) + 8 + end.size())
            return true;
    return false;
}

TEST(missile_trap_game, a_cave_rat_sets_off_the_sling_trap_the_character_set) {
    // m@...: the skill action by name, kit @1, load @2, all three shots the kit takes; 6: off the trap;
    // then the character waits while the rat comes. Whether the shots hit is luck: the first seed of a
    // few in which the rat is hurt or killed.
    const std::string keys = "m@Set a monster trap{Return}123{Return}6" + std::string(20, ',') + "{Ctrl+x}";
    unsigned seed = 1;
    for (; seed <= 8; seed++) {
        game_session game;
        trapper = trap_watch{};
        add_hook(HOOK_KEYPRESS, stage_the_trap, "test trap");
        ASSERT_EQ(game.play(keys, seed), "");
        SCOPED_TRACE(seed);
        ASSERT_TRUE(trapper.trap_set);
        EXPECT_EQ(trapper.loaded, 3);
        EXPECT_EQ(pack_count(TV_TRAPKIT), 0);
        EXPECT_EQ(pack_count(TV_SHOT), 2);
        ASSERT_NE(trapper.rat_idx, 0);
        if (!trapper.rat_dead && trapper.rat_least_hp == trapper.rat_maxhp) continue;
        // The rat may come with an ego's name before its own ("The Ashen Cave rat ...").
        EXPECT_TRUE(told_of_rat(" sets off a trap!"));
        EXPECT_TRUE(told_of_rat(" is hit by a missile."));
        // A sling kit fires once and is gone: the grid is floor again.
        EXPECT_NE(cave_grid[trapper.trap_y][trapper.trap_x].feat, FEAT_MON_TRAP);
        break;
    }
    EXPECT_LE(seed, 8u) << "in no seed did the trap hurt the rat";
}

} // namespace
