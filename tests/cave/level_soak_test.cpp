// Many seeded levels of every fixture dungeon type and several depths, each checked for the rules every
// level keeps. The suite runs a modest sweep; VYRE_SOAK_LEVELS=2000 runs the full one.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "cave/cave_grid.h"
#include "cave/features.h"
#include "cave/gen_helpers.h"
#include "cave/level_state.h"
#include "foundation/hooks.h"
#include "game/game_state.h"
#include "cave/dungeon_flags.h"
#include "monsters/monster_list.h"
#include "player/player_type.h"
#include "support/level_fixture.h"

namespace {

int regens;
bool count_regen(const char*) {
    regens++;
    return false;
}

int soak_levels() {
    const char* env = std::getenv("VYRE_SOAK_LEVELS");
    int n = env ? std::atoi(env) : 0;
    return n > 0 ? n : 15;
}

bool free_floor_left() {
    for (int y = 0; y < cur_hgt; y++)
        for (int x = 0; x < cur_wid; x++)
            if (grid_is_free_floor(y, x) && (y != player->py || x != player->px)) return true;
    return false;
}

// The reason the level breaks a rule, or "" when it keeps them all.
std::string level_fault(const dungeon_info_type& d) {
    if (cur_hgt % 22 || cur_wid % 66 || cur_hgt < 22 || cur_wid < 66 || cur_hgt > MAX_HGT ||
        cur_wid > MAX_WID)
        return "size " + std::to_string(cur_hgt) + "x" + std::to_string(cur_wid);
    for (int y = 0; y < cur_hgt; y++)
        for (int x = 0; x < cur_wid; x++)
            if (!in_bounds_inner(y, x) && !(f_info[cave_grid[y][x].feat].flags1 & FF1_PERMANENT))
                return "frame open at " + std::to_string(y) + "," + std::to_string(x);
    int py = player->py, px = player->px;
    if (!in_bounds_inner(py, px)) return "player outside";
    const cave_type& spot = cave_grid[py][px];
    if ((f_info[spot.feat].flags1 & FF1_NO_WALK) || (spot.info & CAVE_ICKY) || spot.m_idx)
        return "player spot";
    int down = 0;
    for (int y = 0; y < cur_hgt; y++)
        for (int x = 0; x < cur_wid; x++) {
            int f = cave_grid[y][x].feat;
            down += f == FEAT_MORE || f == FEAT_SHAFT_DOWN || f == FEAT_WAY_MORE;
        }
    bool bottom = dun_level >= d.maxdepth && !(d.flags1 & DF1_FORCE_DOWN);
    // Staircases that find no free floor are fewer: a level whose only room is a one-grid crypt holds
    // the player and nothing else.
    if (!bottom && !down && free_floor_left()) return "no way down";
    if (bottom && down) return "a way down on the last level";
    if ((d.flags1 & DF1_SMALLEST) && (max_panel_rows != 1 || max_panel_cols != 1)) return "smallest panels";
    if (d.flags1 & DF1_DOUBLE)
        for (int y = 0; y < cur_hgt; y++)
            for (int x = 0; x < cur_wid; x++)
                if (cave_grid[y][x].feat != cave_grid[y & ~1][x & ~1].feat) return "double block";
    return "";
}

// Whether the player reaches every staircase over passable ground, doors and rubble included.
bool stairs_connected() {
    static bool seen[MAX_HGT][MAX_WID];
    std::memset(seen, 0, sizeof(seen));
    std::vector<std::pair<int, int>> stack{{player->py, player->px}};
    seen[player->py][player->px] = true;
    while (!stack.empty()) {
        auto [y, x] = stack.back();
        stack.pop_back();
        for (int i = 0; i < 8; i++) {
            int ny = y + ddy_ddd[i], nx = x + ddx_ddd[i];
            if (!in_bounds(ny, nx) || seen[ny][nx]) continue;
            const cave_type& g = cave_grid[ny][nx];
            u32 f = f_info[g.feat].flags1;
            bool passable = !(f & FF1_NO_WALK) || (f & FF1_DOOR) || g.feat == FEAT_RUBBLE;
            if (!passable || (f & FF1_PERMANENT)) continue;
            seen[ny][nx] = true;
            stack.push_back({ny, nx});
        }
    }
    for (int y = 0; y < cur_hgt; y++)
        for (int x = 0; x < cur_wid; x++) {
            int f = cave_grid[y][x].feat;
            bool stair = f == FEAT_MORE || f == FEAT_LESS || f == FEAT_SHAFT_DOWN || f == FEAT_SHAFT_UP ||
                         f == FEAT_WAY_MORE || f == FEAT_WAY_LESS;
            if (stair && !seen[y][x]) return false;
        }
    return true;
}

} // namespace

TEST(LevelSoak, EveryLevelKeepsTheRules) {
    level_fixture fx;
    add_hook(HOOK_LEVEL_REGEN, count_regen, "regen");
    const int depths[] = {1, 5, 10, 20, 40, 50, 60, 98};
    int levels = soak_levels();
    for (int dungeon = LF_CLASSIC; dungeon < LF_DUNGEON_COUNT; dungeon++) {
        const dungeon_info_type& d = fx.dungeons[dungeon];
        for (int depth : depths) {
            if (depth < d.mindepth || depth > d.maxdepth) continue;
            regens = 0;
            int connected = 0;
            for (int i = 0; i < levels; i++) {
                // Alternately down from above and up from below (nobody comes up to the last level).
                bool from_below = (i & 1) && depth < d.maxdepth;
                old_dun_level = static_cast<s16>(from_below ? depth + 1 : depth - 1);
                fx.generate(dungeon, depth, 1000u * depth + i);
                std::string fault = level_fault(d);
                ASSERT_EQ(fault, "") << "dungeon " << dungeon << " depth " << depth << " seed "
                                     << 1000u * depth + i;
                connected += stairs_connected();
            }
            // Tunnels may stop early, so connection is reported, not required.
            std::printf("dungeon %d depth %2d: %3d%% of %d levels join the player to every staircase\n",
                        dungeon, depth, 100 * connected / levels, levels);
            // Retries are few (on 11 x 33 levels streams can drown every floor grid now and then); many of
            // them would mean attempts failing for a reason.
            // (On halved levels a vault may be the only room, and the player never stands in a vault.)
            if (!(d.flags1 & DF1_DOUBLE)) {
                EXPECT_LT(regens, levels / 3 + 2) << "dungeon " << dungeon << " depth " << depth;
            }
        }
    }
}
