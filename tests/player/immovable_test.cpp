// A player who cannot move: through the floor and the ceiling, and the special actions' price in mana
// or hit points.
#include <gtest/gtest.h>

#include <string>

#include "cave/cave_grid.h"
#include "cave/features.h"
#include "cave/level_state.h"
#include "foundation/command_reader.h"
#include "foundation/repeat_buffer.h"
#include "game/game_state.h"
#include "player/commands.h"
#include "player/pending_work.h"
#include "player/player_type.h"
#include "support/headless_session.h"
#include "support/key_script.h"
#include "support/monster_fixture.h"
#include "support/shown_messages.h"

namespace {

// Drives the commands of a player who cannot walk, with scripted keys on a small floor in a
// fixture dungeon. Each test runs a table of cases by hand-setting the globals the commands read,
// typing the keys, calling the command and comparing position, depth, energy and costs. Since
// player, cave_grid and the level variables are shared, each case must set again whatever an
// earlier one may have changed. The messages are collected from shown_start to shown_stop.
struct immovable : testing::Test {
    monster_fixture f;
    headless_session session;
    void SetUp() override {
        shown_start();
        // These pointers are global and may still point at tables of an earlier test, so they are
        // cleared before anything reads them.
        race_ptr = nullptr, race_mod_ptr = nullptr, cp_ptr = nullptr, spec_ptr = nullptr;
        f.floor(1, 1, 20, 20);
        player->py = player->px = 10;
        // Depths 1 to 5 put both edges within reach: sinking from 5 is refused, while rising from
        // 1 leads to 0.
        f.dungeons[1].mindepth = 1;
        f.dungeons[1].maxdepth = 5;
        energy_use = 0;
    }
    void TearDown() override {
        dun_level = 0;
        level_flags2 = 0;
        shown_stop();
    }
    // Looks for the whole text among all the messages, so other messages before or after it do no
    // harm.
    static bool said(const std::string& text) {
        for (const std::string& s : shown())
            if (s == text) return true;
        return false;
    }
};

TEST_F(immovable, the_floor_and_ceiling_give_way_within_the_dungeons_depths) {
    struct {
        const char* said;
        bool down;
        int depth, depth_after;
        bool quest;
        u32 flags2;
    } cases[] = {
        {"You sink through the floor.", true, 3, 4, false, 0},
        {"The floor is impermeable.", true, 5, 5, false, 0},
        {"You rise through the ceiling.", false, 1, 0, false, 0},
        {"There is nothing above you but air.", false, 0, 0, false, 0},
        {"There is no effect.", true, 3, 3, true, 0},
        {"Some powerful force prevents you from teleporting.", false, 3, 3, false, DF2_NO_EASY_MOVE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.said);
        shown_clear();
        dun_level = s16(c.depth);
        player->inside_quest = c.quest ? 1 : 0;
        level_flags2 = c.flags2;
        player->leaving = FALSE;
        bool moved = immovable_level_change(c.down);
        EXPECT_TRUE(said(c.said));
        EXPECT_EQ(dun_level, c.depth_after);
        // The return value must agree with the depth: sinking from 3 to 4 is a move, while a
        // refusal keeps the depth and returns false.
        EXPECT_EQ(moved, c.depth != c.depth_after);
        EXPECT_EQ(player->leaving != 0, moved);
    }
    player->inside_quest = 0;
}

TEST_F(immovable, a_special_action_costs_mana_while_there_is_more_else_hit_points) {
    // A counter of 20 makes the price 10. It comes out of mana only if there is more than that: 30
    // becomes 20, but with 10 mana the hit points pay, 40 to 30. With exactly 10 of both, the
    // action is refused before any key is read.
    struct {
        const char* what;
        int counter, csp, chp;
        const char* keys;
        int csp_after, chp_after;
        bool done;
    } cases[] = {
        {"mana", 20, 30, 40, "yd", 20, 40, true},
        {"hit points", 20, 10, 40, "yd", 10, 30, true},
        {"too few hit points", 20, 10, 10, "", 10, 10, false},
        {"refused", 20, 30, 40, "n", 30, 40, false},
        {"escape at the menu", 20, 30, 40, "y{Escape}", 30, 40, false},
        {"a failed action is free", 20, 30, 40, "yc", 30, 40, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // What the last case left in the repeat buffer or the direction must not answer this one's
        // prompts.
        repeat_reset();
        command_dir = 0;
        energy_use = 0;
        dun_level = 1;
        player->lev = 10;
        player->immov_cntr = s16(c.counter);
        player->csp = s16(c.csp);
        player->chp = s16(c.chp);
        player->mhp = 100;
        // Rising from the first level fails on a dungeon whose shallowest is the second.
        f.dungeons[1].mindepth = std::string(c.keys) == "yc" ? 2 : 1;
        test_keys::type_each(session.backend, c.keys);
        do_cmd_immovable_special();
        EXPECT_EQ(player->csp, c.csp_after);
        EXPECT_EQ(player->chp, c.chp_after);
        EXPECT_EQ(energy_use, c.done ? 100 : 0);
        // With counter 20 and level 10 a finished action leaves 20 + 101 - 20 = 101, so a higher
        // level adds less. A refused or failed one leaves the counter alone.
        EXPECT_EQ(player->immov_cntr, c.done ? c.counter + 101 - 2 * 10 : c.counter);
        // Drops keys the command did not read, or they would answer the next case.
        session.backend.clear_script();
    }
}

} // namespace

namespace {

TEST_F(immovable, the_walk_attacks_steps_onto_stairs_or_teleports) {
    // Both moves and onto_target are needed: a teleport moves the player but does not end on the
    // grid next to him, while the stair does.
    struct {
        const char* what;
        int feat;
        bool remembered;
        const char* keys;
        bool moves, onto_target;
        int energy;
    } cases[] = {
        {"escape", FEAT_FLOOR, false, "{Escape}", false, false, 0},
        {"a remembered stair is stepped onto", FEAT_MORE, true, "6", true, true, 100},
        {"a wall sends the player off", FEAT_WALL_EXTRA, false, "6", true, false, 100},
        {"open floor sends the player off that way", FEAT_FLOOR, false, "6", true, false, 100},
    };
    // Stairs are floors the player walks onto, as in the sample module.
    f.cave.set_flags(FEAT_MORE, FF1_FLOOR);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        player->py = player->px = 10;
        cave_grid[10][10].m_idx = 0;
        // Lays the floor anew, so that the stair or wall of the last case is gone.
        f.floor(1, 1, 20, 20);
        cave_grid[10][11].feat = byte(c.feat);
        cave_grid[10][11].info = c.remembered ? CAVE_MARK : 0;
        repeat_reset();
        command_dir = 0;
        energy_use = 0;
        test_keys::type_each(session.backend, c.keys);
        do_cmd_immovable_walk();
        EXPECT_EQ(energy_use, c.energy);
        EXPECT_EQ(player->py != 10 || player->px != 10, c.moves);
        // Key 6 points right, from (10, 10) to row 10, column 11.
        EXPECT_EQ(player->py == 10 && player->px == 11, c.onto_target);
        // The player is put back by hand for the next case, so the grid he landed on must not keep
        // a mark of being occupied.
        cave_grid[player->py][player->px].m_idx = 0;
        session.backend.clear_script();
    }
}

} // namespace
