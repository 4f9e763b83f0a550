// Movement and running on fixture maps: bumps and their cost, passability, the Straight Road, and the
// grids a run walks.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "cave/cave_grid.h"
#include "cave/features.h"
#include "cave/level_state.h"
#include "cave/view_plane.h"
#include "foundation/exits.h"
#include "game/game_state.h"
#include "game/player_turn.h"
#include "monsters/monster_list.h"
#include "gamedata/options.h"
#include "player/movement.h"
#include "player/pending_work.h"
#include "player/player_type.h"
#include "player/running.h"
#include "support/cave_fixture.h"
#include "support/headless_session.h"
#include "support/shown_messages.h"

namespace {

using grid = std::pair<int, int>;

// Checks walking and running by drawing small maps from text, calling the movement functions on
// them, and comparing the player's position, the energy spent and the messages shown. The player,
// the level and the run counter are globals, so SetUp puts them in a known state and TearDown
// resets what would leak into the next test. Except for the passability table, each test calls
// draw first, because it builds the level and places the player. A run is then driven step by step
// through run, which returns the path for comparison.
struct movement : testing::Test {
    cave_fixture cave;
    headless_session session;
    void SetUp() override {
        shown_start();
        player_record_wipe();
        player->lev = 10;
        player->skill_fos = 0;
        dun_level = 1;
        // The door cases run with all three options off, so they say nothing about a bump while
        // one of them is on.
        easy_open = easy_disarm = easy_tunnel = FALSE;
        disturb_state = FALSE;
        game_in_progress = TRUE;
        // Runs pass floors and walls without noticing them; doors stop them.
        cave.set_flags(FEAT_FLOOR, FF1_FLOOR | FF1_CAN_RUN | FF1_DONT_NOTICE_RUNNING);
        cave.set_flags(FEAT_WALL_EXTRA, FF1_NO_WALK | FF1_NO_VISION | FF1_WALL | FF1_DONT_NOTICE_RUNNING);
    }
    void TearDown() override {
        // A run cut short by the guard in run would leave this counter above zero, and the next
        // test would begin in the middle of a run.
        running = 0;
        game_in_progress = FALSE;
        dun_level = 0;
        player_record_wipe();
        shown_stop();
    }
    // '#' wall, '.' floor, '+' closed door, '@' the player on floor; every grid remembered.
    void draw(const std::vector<std::string>& rows) {
        // The first row sets the width for the whole map, so the rows must be equally long; a
        // shorter one would be read past its end.
        cur_hgt = s16(rows.size());
        cur_wid = s16(rows[0].size());
        for (int y = 0; y < cur_hgt; y++)
            for (int x = 0; x < cur_wid; x++) {
                char c = rows[y][x];
                // The reset has to come before the feature and the mark are set, since it wipes
                // both. It also clears monster and trap indices left by an earlier drawing in the
                // same test.
                cave_grid[y][x] = cave_type{};
                // A character without a case of its own becomes floor. That covers '@', and also
                // the 'm' and '^' which the noticing test fills in after drawing.
                cave_set_feat(y, x, c == '#' ? FEAT_WALL_EXTRA : c == '+' ? FEAT_DOOR_HEAD : FEAT_FLOOR);
                cave_grid[y][x].info |= CAVE_MARK;
                if (c == '@') {
                    player->py = s16(y);
                    player->px = s16(x);
                }
            }
        view_plane_forget_marks();
    }
    // The grids a run started in dir walks, the start not included.
    std::vector<grid> run(int dir) {
        std::vector<grid> walked;
        // The direction is given only to the first step; the later calls pass 0, which continues
        // the run already under way. The run ends when run_step sets this counter to zero.
        running = 1000;
        run_step(dir);
        // The limit of 200 steps keeps a run that never stops from hanging the test. A grid is
        // recorded only when it differs from the last one, so a step that turns or stops without
        // moving adds no duplicate.
        for (int guard = 0; running && guard < 200; guard++) {
            if (walked.empty() || walked.back() != grid{player->py, player->px})
                walked.push_back({player->py, player->px});
            run_step(0);
        }
        // The loop records a position before each further step, so the grid reached by the step
        // that ended the run is added here. If the player never moved, the list holds just the
        // starting grid, so the result is never empty.
        if (walked.empty() || walked.back() != grid{player->py, player->px})
            walked.push_back({player->py, player->px});
        return walked;
    }
};

TEST_F(movement, bumping_a_known_wall_or_door_costs_nothing) {
    draw({"#####", "#@+.#", "#####"});
    struct bump_case {
        int dir;
        const char* said;
    } cases[] = {{8, "There is a wall blocking your way."}, {6, "There is a closed door blocking your way."}};
    cave.features[FEAT_WALL_EXTRA].block = 0; // f_text is absent: the text is empty
    for (const bump_case& c : cases) {
        shown_clear();
        // Energy starts at a full turn, so a zero afterwards can only come from walk_step taking
        // the cost back.
        energy_use = 100;
        walk_step(c.dir, false);
        EXPECT_EQ(energy_use, 0);
        EXPECT_EQ(player->px, 1);
        std::vector<std::string> said = shown();
        ASSERT_EQ(said.size(), 1u);
        // Only the door's wording is compared. For the wall the test asks for exactly one message,
        // as its text depends on the feature's block entry, set to 0 above.
        if (c.dir == 6) {
            EXPECT_EQ(said[0], c.said);
        }
    }
    // Same known door as before, but now the energy must stay at 100: the free bump is for a
    // clear-headed player.
    player->confused = 5;
    energy_use = 100;
    walk_step(6, false);
    EXPECT_EQ(energy_use, 100) << "a confused player spends the turn";
}

// Regression: feeling an unseen wall or door spent the turn of a clear-headed player and made no sound.
TEST_F(movement, feeling_an_unknown_obstacle_costs_only_a_dazed_player_the_turn) {
    struct feel_case {
        const char* state;
        // A pointer to the counter that dazes the player in this case; null means that none is
        // set.
        s16 player_type::*counter;
        int energy;
    } cases[] = {{"clear-headed", nullptr, 0},
                 {"confused", &player_type::confused, 100},
                 {"stunned", &player_type::stun, 100},
                 {"hallucinating", &player_type::image, 100}};
    for (const feel_case& c : cases) {
        SCOPED_TRACE(c.state);
        // Drawn afresh for each case, because the step under test marks the door as remembered and
        // the next case needs it unknown again.
        draw({"#####", "#@+.#", "#####"});
        // draw marks every grid, so the mark is taken off the door alone to make it an obstacle
        // the player has not seen.
        cave_grid[1][2].info &= ~u16(CAVE_MARK);
        player->confused = player->stun = player->image = 0;
        if (c.counter) player->*c.counter = 5;
        shown_clear();
        // Throws away the calls recorded so far, so that the sound found below must come from this
        // step.
        session.take_calls();
        energy_use = 100;
        walk_step(6, false);
        EXPECT_EQ(shown(), std::vector<std::string>{"You feel a closed door blocking your way."});
        EXPECT_EQ(energy_use, c.energy);
        EXPECT_EQ(player->px, 1);
        EXPECT_TRUE(cave_grid[1][2].info & CAVE_MARK) << "now remembered";
        const std::vector<std::string> calls = session.take_calls();
        EXPECT_NE(std::find(calls.begin(), calls.end(), "xtra SOUND 15"), calls.end());
    }
}

TEST_F(movement, a_step_moves_and_the_rooted_stay) {
    draw({"#####", "#@..#", "#####"});
    walk_step(6, false);
    EXPECT_EQ(player->px, 2);
    // The grid to the east is open floor, so nothing but the roots can keep the player in column
    // 2.
    player->tim_roots = 3;
    walk_step(6, false);
    EXPECT_EQ(player->px, 2) << "roots hold the player in place";
}

// Each row gives a feature its flags and the player three abilities, then asks for the verdict. A
// blocked wall opens only to the ability its own flag names, a web blocks without the no-walk
// flag, and trees with no flags at all still stop a walker but let a flyer through.
TEST_F(movement, passability) {
    struct pass_case {
        int feat;
        u32 flags;
        bool fly, ffall, climb;
        bool passes;
    } cases[] = {
        {FEAT_FLOOR, FF1_FLOOR, false, false, false, true},
        {FEAT_WALL_EXTRA, FF1_NO_WALK, false, false, false, false},
        {FEAT_WALL_EXTRA, FF1_NO_WALK | FF1_CAN_FLY, true, false, false, true},
        {FEAT_WALL_EXTRA, FF1_NO_WALK | FF1_CAN_LEVITATE, false, true, false, true},
        {FEAT_WALL_EXTRA, FF1_NO_WALK | FF1_CAN_CLIMB, false, false, true, true},
        {FEAT_WALL_EXTRA, FF1_WEB, false, false, false, false},
        {FEAT_TREES, 0, false, false, false, false},
        {FEAT_TREES, 0, true, false, false, true},
    };
    for (const pass_case& c : cases) {
        cave.set_flags(c.feat, c.flags);
        player->fly = c.fly;
        player->ffall = c.ffall;
        player->climb = c.climb;
        EXPECT_EQ(can_pass_feature(c.feat), c.passes) << c.feat << " " << c.flags;
    }
}

TEST_F(movement, the_straight_road_is_walked_in_order) {
    draw({"#######", "#@....#", "#######"});
    // Columns 2 to 5 hold the start, then parts 1, 2 and 4. Part 3 is left out on purpose, so the
    // step from column 4 to column 5 is out of order while the two before it are allowed.
    const int road[] = {FEAT_PATTERN_START, FEAT_PATTERN_1, FEAT_PATTERN_2, FEAT_PATTERN_4};
    for (int i = 0; i < 4; i++)
        cave_set_feat(1, 2 + i, road[i]);
    struct road_case {
        int cy, cx, ny, nx;
        bool ok;
        const char* said;
    } cases[] = {
        {1, 1, 1, 3, false, "You must start walking the Straight Road from the startpoint."},
        {1, 2, 1, 3, true, nullptr},
        {1, 3, 1, 4, true, nullptr},
        {1, 4, 1, 5, false, "You must walk the Straight Road in correct order."},
        {1, 3, 1, 1, false, "You may not step off from the Straight Road."},
    };
    for (const road_case& c : cases) {
        shown_clear();
        // The function judges a pair of coordinates, so the player stays at the '@' throughout and
        // the cases do not depend on each other.
        EXPECT_EQ(straight_road_step_ok(c.cy, c.cx, c.ny, c.nx), c.ok) << c.cx << " to " << c.nx;
        if (c.said) {
            EXPECT_EQ(shown(), std::vector<std::string>{c.said});
        } else {
            EXPECT_TRUE(shown().empty());
        }
    }
}

TEST_F(movement, a_run_follows_a_corridor_round_its_corner_to_the_dead_end) {
    draw({"##########", "#@.....###", "######.###", "######.###", "##########"});
    // Five steps east reach the corner at column 6, then the run turns south by itself for two
    // more and ends where the corridor does.
    std::vector<grid> expected = {{1, 2}, {1, 3}, {1, 4}, {1, 5}, {1, 6}, {2, 6}, {3, 6}};
    EXPECT_EQ(run(6), expected);
}

TEST_F(movement, a_run_stops_at_a_side_opening_and_at_a_fork) {
    draw({"###########", "#@........#", "#####.#####", "#####.#####", "###########"});
    // The opening lies below column 5, so the run may end there or earlier. The bound leaves the
    // exact grid open.
    std::vector<grid> walked = run(6);
    ASSERT_FALSE(walked.empty());
    EXPECT_LE(walked.back().second, 5) << "the run does not pass the opening";

    draw({"#########", "####.####", "#@.......", "####.####", "#########"});
    find_examine = FALSE;
    walked = run(6);
    // Turned on again before the assertions, since a failing ASSERT leaves the test at once and
    // would carry the changed option into later tests.
    find_examine = TRUE;
    ASSERT_FALSE(walked.empty());
    EXPECT_LE(walked.back().second, 4) << "a crossing stops the run";
}

// Where a run stops, as the grids it walks: '+' a door, 'm' a monster in view, '^' a trap found.
TEST_F(movement, a_run_stops_at_what_is_worth_noticing) {
    // Slot 0 stays unused because a grid with monster index 0 holds no monster; the only monster
    // of a case goes in slot 1.
    std::vector<monster_type> monsters(2);
    monster_type* saved_list = m_list;
    u16 saved_max = max_m_idx;
    m_list = monsters.data();
    max_m_idx = 2;
    struct stop_case {
        const char* what;
        std::vector<std::string> rows;
        int dir;
        std::vector<grid> walked;
    } cases[] = {
        {"a door beside the corridor",
         {"##########", "#@.......#", "####+#####", "##########"},
         6,
         {{1, 2}, {1, 3}}},
        {"a monster ahead", {"##########", "#@....m..#", "##########"}, 6, {{1, 2}, {1, 3}, {1, 4}, {1, 5}}},
        {"a trap that was found", {"##########", "#@...^...#", "##########"}, 6, {{1, 2}, {1, 3}, {1, 4}}},
        {"the corridor opening into a room",
         {"##########", "#####....#", "#@.......#", "#####....#", "##########"},
         6,
         {{2, 2}, {2, 3}, {2, 4}}},
        {"the far wall of a room, run along its side",
         {"#########", "#@......#", "#.......#", "#.......#", "#########"},
         6,
         {{1, 2}, {1, 3}, {1, 4}, {1, 5}, {1, 6}, {1, 7}}},
    };
    for (const stop_case& c : cases) {
        SCOPED_TRACE(c.what);
        draw(c.rows);
        // Clears the monster of the previous case, which would otherwise still stand in the table
        // at its old place on a new map.
        monsters[1] = monster_type{};
        for (int y = 0; y < cur_hgt; y++)
            for (int x = 0; x < cur_wid; x++) {
                // The map is read a second time, after draw, because drawing resets the grids and
                // would erase the indices set here.
                char g = c.rows[y][x];
                if (g == 'm') {
                    monsters[1].r_idx = 1;
                    monsters[1].fy = byte(y);
                    monsters[1].fx = byte(x);
                    // Marks the monster as seen. With it at column 6, the run must end at column
                    // 5, the grid just before it.
                    monsters[1].ml = TRUE;
                    cave_grid[y][x].m_idx = 1;
                } else if (g == '^') {
                    cave_grid[y][x].t_idx = 1;
                    cave_grid[y][x].info |= CAVE_TRDT;
                }
            }
        EXPECT_EQ(run(c.dir), c.walked);
    }
    // The table belongs to this test and is freed when it returns, so the global pointer must go
    // back first.
    m_list = saved_list;
    max_m_idx = saved_max;
}

TEST_F(movement, a_run_cannot_start_into_a_wall) {
    draw({"#####", "#@..#", "#####"});
    running = 1000;
    run_step(8);
    // The failed start must clear the counter as well as give the message; otherwise the game
    // would go on trying to run.
    EXPECT_EQ(running, 0);
    EXPECT_EQ(shown(), std::vector<std::string>{"You cannot run in that direction."});
}

} // namespace
