// Levels of the sample module's own dungeons after a real start-up: every level the module can make
// keeps the frame and stands the player on open ground.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "cave/cave_grid.h"
#include "cave/dungeon_flags.h"
#include "cave/features.h"
#include "cave/generate.h"
#include "cave/level_state.h"
#include "cave/cellular.h"
#include "cave/maze_life.h"
#include "cave/trap_place.h"
#include "foundation/hooks.h"
#include "foundation/random.h"
#include "game/game_state.h"
#include "gamedata/cave_info.h"
#include "gamedata/init_game.h"
#include "gamedata/level_desc.h"
#include "gamedata/monster_info.h"
#include "gamedata/options.h"
#include "monsters/monster_alloc.h"
#include "monsters/monster_list.h"
#include "monsters/monster_place.h"
#include "player/player_type.h"
#include "support/headless_session.h"
#include "support/temp_lib.h"

TEST(SampleModuleLevels, EveryDungeonDepthMakesAPlayableLevel) {
    temp_lib lib;
    headless_session session;
    init_game();
    Rand_quick = FALSE;
    for (int d = 1; d < max_d_idx; d++) {
        const dungeon_info_type& dungeon = d_info[d];
        if (!dungeon.name) continue; // an index the module leaves unused
        for (int depth = dungeon.mindepth; depth <= dungeon.maxdepth; depth++) {
            SCOPED_TRACE(testing::Message() << "dungeon " << d << " depth " << depth);
            current_dungeon_idx = static_cast<s16>(d);
            dun_level = static_cast<s16>(depth);
            rand_state_table.index = 0;
            rand_seed_state(100 * d + depth);
            generate_level();
            ASSERT_TRUE(in_bounds_inner(player->py, player->px));
            EXPECT_FALSE(f_info[cave_grid[player->py][player->px].feat].flags1 & FF1_NO_WALK);
            for (int y = 0; y < cur_hgt; y++)
                for (int x = 0; x < cur_wid; x++)
                    if (!in_bounds_inner(y, x)) {
                        ASSERT_TRUE(f_info[cave_grid[y][x].feat].flags1 & FF1_PERMANENT) << y << "," << x;
                    }
        }
    }
    // The surface: the start cell holds the first town with its shops, the player on open ground.
    current_dungeon_idx = 0;
    dun_level = 0;
    player->oldpy = player->oldpx = 0;
    generate_level();
    EXPECT_TRUE(in_bounds_inner(player->py, player->px));
    EXPECT_FALSE(f_info[cave_grid[player->py][player->px].feat].flags1 & FF1_NO_WALK);
    EXPECT_EQ(player->town_num, 1);
    int shops = 0;
    for (int y = 0; y < cur_hgt; y++)
        for (int x = 0; x < cur_wid; x++)
            shops += cave_grid[y][x].feat == FEAT_SHOP;
    EXPECT_EQ(shops, 19); // nine stores, nine buildings and Galadriel's house
    clear_hook_lists();
    // Later tests install their own feature table over this one; it stays reachable for the process.
    static feature_type* started_features = f_info;
    (void)started_features;
}

// The module's long dungeon shows every generator a player can meet: the level files pick them in turn.
TEST(SampleModuleLevels, TheColdStairUsesEachGenerator) {
    temp_lib lib;
    headless_session session;
    init_game();
    std::set<std::string> used;
    for (int d = 1; d < max_d_idx; d++) {
        if (d_info[d].maxdepth - d_info[d].mindepth < 9) continue;
        current_dungeon_idx = static_cast<s16>(d);
        for (int depth = d_info[d].mindepth; depth <= d_info[d].maxdepth; depth++) {
            dun_level = static_cast<s16>(depth);
            char name[LEVEL_DESC_LINE_SIZE];
            used.insert(get_dungeon_generator(name) ? name : d_info[d].generator);
        }
    }
    EXPECT_EQ(used, (std::set<std::string>{"dungeon", "life", "maze"}));
    clear_hook_lists();
}

// The Cold Stair's deepest level always has its final guardian, or the game cannot be won: also on the
// seeds whose level ends as one small room its other monsters fill.
TEST(SampleModuleLevels, TheColdStairBottomHasItsGuardian) {
    temp_lib lib;
    headless_session session;
    init_game();
    Rand_quick = FALSE;
    const dungeon_info_type& cold_stair = d_info[1];
    ASSERT_GT(cold_stair.final_guardian, 0);
    for (unsigned seed = 1; seed <= 60; seed++) {
        current_dungeon_idx = 1;
        dun_level = cold_stair.maxdepth;
        rand_state_table.index = 0;
        rand_seed_state(seed);
        // As in a new game: the unique guardian is alive and not yet on a level.
        r_info[cold_stair.final_guardian].max_num = 1;
        r_info[cold_stair.final_guardian].cur_num = 0;
        generate_level();
        int guardians = 0;
        for (int i = 1; i < m_max; i++)
            guardians += m_list[i].r_idx == cold_stair.final_guardian;
        EXPECT_EQ(guardians, 1) << "seed " << seed;
    }
    clear_hook_lists();
}

// The sample's trap door: kind 39 loads as a floor trap and turns up on the Cold Stair's levels from the
// depth it is allowed on, but never on its last level (nothing lies below) nor in the town.
TEST(SampleModuleLevels, TrapDoorsOpenOnTheColdStairAboveItsBottom) {
    temp_lib lib;
    headless_session session;
    // A restarted attempt says why with a -more-: no key comes, and generation goes on.
    session.backend.set_script_end(headless_script_end::fail);
    init_game();
    Rand_quick = FALSE;
    ASSERT_GT(max_t_idx, TRAP_OF_TRAP_DOOR);
    const trap_type& door = tr_info[TRAP_OF_TRAP_DOOR];
    EXPECT_STREQ(tr_name + door.name, "trap door");
    EXPECT_NE(door.flags & TRAP_FLOOR, 0u);
    const dungeon_info_type& cold_stair = d_info[1];
    auto trap_doors = [] {
        int n = 0;
        for (int y = 0; y < cur_hgt; y++)
            for (int x = 0; x < cur_wid; x++)
                n += cave_grid[y][x].t_idx == TRAP_OF_TRAP_DOOR;
        return n;
    };
    int above_bottom = 0;
    for (int depth = cold_stair.mindepth; depth <= cold_stair.maxdepth; depth++)
        for (unsigned seed = 1; seed <= 6; seed++) {
            SCOPED_TRACE(testing::Message() << "depth " << depth << " seed " << seed);
            current_dungeon_idx = 1;
            dun_level = static_cast<s16>(depth);
            rand_state_table.index = 0;
            rand_seed_state(1000 * depth + seed);
            r_info[cold_stair.final_guardian].cur_num = 0;
            generate_level();
            int n = trap_doors();
            if (depth < door.minlevel || depth == cold_stair.maxdepth) {
                EXPECT_EQ(n, 0);
            }
            if (depth < cold_stair.maxdepth) above_bottom += n;
        }
    EXPECT_GT(above_bottom, 0) << "a player going down meets some";
    current_dungeon_idx = 0;
    dun_level = 0;
    player->oldpy = player->oldpx = 0;
    generate_level();
    EXPECT_EQ(trap_doors(), 0) << "the town";
    clear_hook_lists();
}

namespace {

bool grid_is_way_down(int feat) {
    return feat == FEAT_MORE || feat == FEAT_SHAFT_DOWN || feat == FEAT_WAY_MORE;
}

// Walkable, or a door the player can open.
bool grid_lets_player_through(int y, int x) {
    u32 flags = f_info[cave_grid[y][x].feat].flags1;
    return !(flags & FF1_NO_WALK) || (flags & FF1_DOOR);
}

// Whether a flood fill over the grids the player can walk through reaches, from where he stands, a grid
// whose feature is a goal.
bool goal_in_reach_of_player(bool (*goal)(int feat)) {
    static bool seen[MAX_HGT][MAX_WID];
    for (int y = 0; y < cur_hgt; y++)
        for (int x = 0; x < cur_wid; x++)
            seen[y][x] = false;
    std::vector<std::pair<int, int>> todo{{player->py, player->px}};
    seen[player->py][player->px] = true;
    while (!todo.empty()) {
        auto [y, x] = todo.back();
        todo.pop_back();
        if (goal(cave_grid[y][x].feat)) return true;
        for (int dy = -1; dy <= 1; dy++)
            for (int dx = -1; dx <= 1; dx++) {
                int ny = y + dy, nx = x + dx;
                if (!in_bounds(ny, nx) || seen[ny][nx] || !grid_lets_player_through(ny, nx)) continue;
                seen[ny][nx] = true;
                todo.emplace_back(ny, nx);
            }
    }
    return false;
}

bool way_down_in_reach() {
    return goal_in_reach_of_player(grid_is_way_down);
}

int chebyshev(int y1, int x1, int y2, int x2) {
    return std::max(std::abs(y1 - y2), std::abs(x1 - x2));
}

// The player's turn on a level he has mapped: one step nearer the closest way down, or a wait when no
// open grid next to him is nearer.
void step_towards_way_down() {
    int ty = -1, tx = -1, best = MAX_HGT + MAX_WID;
    for (int y = 0; y < cur_hgt; y++)
        for (int x = 0; x < cur_wid; x++)
            if (grid_is_way_down(cave_grid[y][x].feat) && chebyshev(y, x, player->py, player->px) < best)
                ty = y, tx = x, best = chebyshev(y, x, player->py, player->px);
    if (ty < 0) return;
    int py = player->py, px = player->px;
    for (int dy = -1; dy <= 1; dy++)
        for (int dx = -1; dx <= 1; dx++) {
            int ny = player->py + dy, nx = player->px + dx;
            if (!in_bounds_inner(ny, nx) || !grid_lets_player_through(ny, nx)) continue;
            if (chebyshev(ny, nx, ty, tx) < best) py = ny, px = nx, best = chebyshev(ny, nx, ty, tx);
        }
    player->py = static_cast<s16>(py);
    player->px = static_cast<s16>(px);
}

int count_ways_down() {
    int n = 0;
    for (int y = 0; y < cur_hgt; y++)
        for (int x = 0; x < cur_wid; x++)
            n += grid_is_way_down(cave_grid[y][x].feat);
    return n;
}

} // namespace

// A character who comes down into one of the Cold Stair's grown caves gets to a way further down. The
// grown rock walls off hundreds of small hollows and the staircases fall where they may, so the caves
// once left him shut in with only the staircase he came by; they keep growing instead, as the level
// loop makes them every tenth game turn, and the growing rock once buried their staircases too.
TEST(SampleModuleLevels, TheColdStairCavesLeadOnDown) {
    temp_lib lib;
    headless_session session;
    session.backend.set_script_end(headless_script_end::fail);
    init_game();
    Rand_quick = FALSE;
    const dungeon_info_type& cold_stair = d_info[1];
    const int turns_allowed = 1000;
    int cave_levels = 0;
    for (int depth = cold_stair.mindepth; depth < cold_stair.maxdepth; depth++) {
        current_dungeon_idx = 1;
        dun_level = static_cast<s16>(depth);
        char name[LEVEL_DESC_LINE_SIZE];
        if (!get_dungeon_generator(name) || std::string(name) != "life") continue;
        cave_levels++;
        for (unsigned seed = 1; seed <= 40; seed++) {
            SCOPED_TRACE(testing::Message() << "depth " << depth << " seed " << seed);
            current_dungeon_idx = 1;
            dun_level = static_cast<s16>(depth);
            old_dun_level = static_cast<s16>(depth - 1);
            rand_state_table.index = 0;
            rand_seed_state(7000 * depth + seed);
            r_info[cold_stair.final_guardian].cur_num = 0;
            generate_level();
            int ways_down = count_ways_down();
            ASSERT_GT(ways_down, 0);
            int turn = 0;
            while (!way_down_in_reach() && turn < turns_allowed) {
                step_towards_way_down();
                if (level_flags1 & DF1_EVOLVE) evolve_level(true);
                turn++;
            }
            EXPECT_LT(turn, turns_allowed) << "still shut in";
            EXPECT_EQ(count_ways_down(), ways_down) << "after " << turn << " turns";
        }
    }
    EXPECT_EQ(cave_levels, 3);
    clear_hook_lists();
}

namespace {

bool grid_is_walkable(int y, int x) {
    return !(f_info[cave_grid[y][x].feat].flags1 & FF1_NO_WALK);
}

bool has_walkable_neighbour(int y, int x) {
    for (int dy = -1; dy <= 1; dy++)
        for (int dx = -1; dx <= 1; dx++)
            if ((dy || dx) && in_bounds(y + dy, x + dx) && grid_is_walkable(y + dy, x + dx)) return true;
    return false;
}

bool grid_is_way_off(int feat) {
    return grid_is_way_down(feat) || feat == FEAT_LESS || feat == FEAT_SHAFT_UP || feat == FEAT_WAY_LESS;
}

// A way off of either kind.
bool way_off_in_reach_of_player() {
    return goal_in_reach_of_player(grid_is_way_off);
}

// The staircases and monsters that can still step off their grid.
std::vector<std::pair<int, int>> stairs_and_monsters_with_room() {
    std::vector<std::pair<int, int>> found;
    for (int y = 0; y < cur_hgt; y++)
        for (int x = 0; x < cur_wid; x++)
            if ((grid_is_way_off(cave_grid[y][x].feat) || cave_grid[y][x].m_idx) &&
                has_walkable_neighbour(y, x))
                found.emplace_back(y, x);
    return found;
}

// A random step onto a walkable neighbour, as a wandering player takes it.
void wander() {
    std::vector<std::pair<int, int>> steps;
    for (int dy = -1; dy <= 1; dy++)
        for (int dx = -1; dx <= 1; dx++) {
            int y = player->py + dy, x = player->px + dx;
            if ((dy || dx) && in_bounds_inner(y, x) && grid_is_walkable(y, x)) steps.emplace_back(y, x);
        }
    if (steps.empty()) return;
    auto [y, x] = steps[size_t(rand_div_int(int(steps.size())))];
    player->py = static_cast<s16>(y);
    player->px = static_cast<s16>(x);
}

} // namespace

// Nobody is walled in for good on the Cold Stair's grown caves, with connected stairs or without: the
// growing rock once filled all eight grids round the player a step after he arrived, and a level
// could put him in a hollow with no staircase in reach, so that every key met a wall and a reload kept it.
TEST(SampleModuleLevels, TheGrownCavesNeverWallThePlayerIn) {
    temp_lib lib;
    headless_session session;
    session.backend.set_script_end(headless_script_end::fail);
    init_game();
    Rand_quick = FALSE;
    const dungeon_info_type& cold_stair = d_info[1];
    const byte saved_stair = dungeon_stair;
    int evolving_levels = 0;
    for (byte connected : {TRUE, FALSE}) {
        dungeon_stair = connected;
        for (int depth = cold_stair.mindepth; depth <= cold_stair.maxdepth; depth++) {
            current_dungeon_idx = 1;
            dun_level = static_cast<s16>(depth);
            level_flags1 = 0;
            get_level_flags();
            if (!(level_flags1 & DF1_EVOLVE)) continue;
            evolving_levels += connected;
            for (unsigned seed = 1; seed <= 5; seed++) {
                SCOPED_TRACE(testing::Message() << "connected stairs " << int(connected) << " depth " << depth
                                                << " seed " << seed);
                current_dungeon_idx = 1;
                dun_level = static_cast<s16>(depth);
                old_dun_level = static_cast<s16>(depth - 1);
                rand_state_table.index = 0;
                rand_seed_state(9000 * depth + seed);
                r_info[cold_stair.final_guardian].cur_num = 0;
                generate_level();
                ASSERT_TRUE(level_flags1 & DF1_EVOLVE);
                for (int turn = 0; turn < 100; turn++) {
                    ASSERT_TRUE(has_walkable_neighbour(player->py, player->px)) << "turn " << turn;
                    ASSERT_TRUE(way_off_in_reach_of_player()) << "turn " << turn;
                    std::vector<std::pair<int, int>> with_room = stairs_and_monsters_with_room();
                    wander();
                    evolve_level(true);
                    for (auto [y, x] : with_room)
                        ASSERT_TRUE(has_walkable_neighbour(y, x)) << y << "," << x << " after turn " << turn;
                }
            }
        }
    }
    dungeon_stair = saved_stair;
    EXPECT_EQ(evolving_levels, 3);
    clear_hook_lists();
}
