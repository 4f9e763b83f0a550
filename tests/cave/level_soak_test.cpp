// Many seeded levels of every fixture dungeon type and several depths, each checked for the rules every
// level keeps. The suite runs a modest sweep; VYRE_SOAK_LEVELS=2000 runs the full one.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "cave/cave_grid.h"
#include "cave/features.h"
#include "cave/level_state.h"
#include "foundation/hooks.h"
#include "game/game_state.h"
#include "gamedata/dungeon_flags.h"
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
    if (!bottom && !down) return "no way down";
    if (bottom && down) return "a way down on the last level";
    if ((d.flags1 & DF1_SMALLEST) && (max_panel_rows != 1 || max_panel_cols != 1)) return "smallest panels";
    if (d.flags1 & DF1_DOUBLE)
        for (int y = 0; y < cur_hgt; y++)
            for (int x = 0; x < cur_wid; x++)
                if (cave_grid[y][x].feat != cave_grid[y & ~1][x & ~1].feat) return "double block";
    return "";
}

} // namespace

TEST(LevelSoak, EveryLevelKeepsTheRules) {
    level_fixture fx;
    add_hook(HOOK_LEVEL_REGEN, count_regen, "regen");
    const int depths[] = {1, 5, 10, 20, 40, 50};
    int levels = soak_levels();
    for (int dungeon = LF_CLASSIC; dungeon < LF_DUNGEON_COUNT; dungeon++) {
        const dungeon_info_type& d = fx.dungeons[dungeon];
        for (int depth : depths) {
            if (depth < d.mindepth || depth > d.maxdepth) continue;
            regens = 0;
            for (int i = 0; i < levels; i++) {
                // Alternately down from above and up from below (nobody comes up to the last level).
                bool from_below = (i & 1) && depth < d.maxdepth;
                old_dun_level = static_cast<s16>(from_below ? depth + 1 : depth - 1);
                fx.generate(dungeon, depth, 1000u * depth + i);
                std::string fault = level_fault(d);
                ASSERT_EQ(fault, "") << "dungeon " << dungeon << " depth " << depth << " seed "
                                     << 1000u * depth + i;
            }
            // A retry is rare for these layouts; many of them would mean attempts failing for a reason.
            EXPECT_LT(regens, levels / 10 + 2) << "dungeon " << dungeon << " depth " << depth;
        }
    }
}
