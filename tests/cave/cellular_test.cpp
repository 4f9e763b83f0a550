// The cellular step on seeded small levels: the growing rock never takes the last open neighbour of a
// monster or a staircase, however many grids around it change earlier in the same step.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "cave/cave_grid.h"
#include "cave/cellular.h"
#include "cave/features.h"
#include "foundation/random.h"
#include "player/player_type.h"
#include "support/cave_fixture.h"

namespace {

// The mixes, the player's place and his pending work, put back afterwards.
struct cellular_scope {
    cave_fixture fx;
    s16 floors[MIX_SIZE], fillers[MIX_SIZE];
    s16 py = player->py, px = player->px;
    u32 update = player->update;
    cellular_scope() {
        std::copy(floor_mix, floor_mix + MIX_SIZE, floors);
        std::copy(filler_mix, filler_mix + MIX_SIZE, fillers);
        std::fill(floor_mix, floor_mix + MIX_SIZE, s16(FEAT_FLOOR));
        std::fill(filler_mix, filler_mix + MIX_SIZE, s16(FEAT_WALL_EXTRA));
        fx.set_flags(FEAT_MORE, FF1_FLOOR | FF1_NOTICE);
        player->py = player->px = 0; // off the level, as while it is built
    }
    ~cellular_scope() {
        std::copy(floors, floors + MIX_SIZE, floor_mix);
        std::copy(fillers, fillers + MIX_SIZE, filler_mix);
        player->py = py, player->px = px;
        player->update = update;
    }
};

bool open_grid(int y, int x) {
    return !(f_info[cave_grid[y][x].feat].flags1 & FF1_NO_WALK);
}

bool has_open_neighbour(int y, int x) {
    for (int dy = -1; dy <= 1; dy++)
        for (int dx = -1; dx <= 1; dx++)
            if ((dy || dx) && in_bounds(y + dy, x + dx) && open_grid(y + dy, x + dx)) return true;
    return false;
}

// A dense rock of about half walls with monsters (only their grid marks) and staircases scattered in it.
std::vector<std::pair<int, int>> seeded_level(u32 seed) {
    rand_seed_state(seed);
    cur_hgt = 22;
    cur_wid = 44;
    std::vector<std::pair<int, int>> hemmed;
    for (int y = 0; y < cur_hgt; y++)
        for (int x = 0; x < cur_wid; x++) {
            cave_grid[y][x] = cave_type{};
            bool edge = !in_bounds_inner(y, x);
            cave_set_feat(y, x, edge ? FEAT_PERM_SOLID : rand_div_int(100) < 50 ? FEAT_WALL_EXTRA : FEAT_FLOOR);
        }
    for (int i = 0; i < 40; i++) {
        int y = 1 + rand_div_int(cur_hgt - 2), x = 1 + rand_div_int(cur_wid - 2);
        if (i % 4 == 0)
            cave_set_feat(y, x, FEAT_MORE);
        else
            cave_set_feat(y, x, FEAT_FLOOR), cave_grid[y][x].m_idx = s16(i + 1);
        hemmed.emplace_back(y, x);
    }
    return hemmed;
}

} // namespace

// The step's record of which grids are open once went stale as rock grew: a fill beside a monster
// was judged against a neighbour filled a moment before in the same step, and walled the monster in.
TEST(Cellular, NoStepTakesTheLastWayOutOfAMonsterOrAStaircase) {
    cellular_scope scope;
    for (u32 seed = 1; seed <= 60; seed++) {
        SCOPED_TRACE(seed);
        std::vector<std::pair<int, int>> hemmed = seeded_level(seed);
        for (int step = 0; step < 3; step++) {
            std::vector<bool> had_way_out;
            for (auto [y, x] : hemmed)
                had_way_out.push_back(has_open_neighbour(y, x));
            evolve_level(false);
            for (size_t i = 0; i < hemmed.size(); i++) {
                auto [y, x] = hemmed[i];
                if (!had_way_out[i]) continue;
                EXPECT_TRUE(has_open_neighbour(y, x)) << "step " << step << " at " << y << "," << x;
            }
        }
    }
}

namespace {
std::vector<byte> features_of_level() {
    std::vector<byte> feats;
    for (int y = 0; y < cur_hgt; y++)
        for (int x = 0; x < cur_wid; x++)
            feats.push_back(cave_grid[y][x].feat);
    return feats;
}
} // namespace

// A level being built takes its steps noted once: the facts the first step notes must stay true through
// every later step, as each change is noted where it is made (a change missed there would let the next
// step count a wall that is gone, or fill beside a monster it thinks still has a way out). The walls
// counted down a column are carried from grid to grid the same way.
TEST(Cellular, StepsOfANewLevelMatchThatManySingleSteps) {
    cellular_scope scope;
    const byte quick = Rand_quick;
    const u32 value = Rand_value;
    const rand_state_type table = rand_state_table;
    // Both levels and their steps from the same draws, whichever generator is in use.
    auto level_from = [](u32 seed) {
        Rand_value = seed;
        seeded_level(seed);
    };
    // Off the level, as while it is built, and standing on it where the last level left him: his walk to
    // a way off is kept open, and follows the grids each step changes.
    for (bool on_level : {false, true})
        for (u32 seed = 1; seed <= 40; seed++) {
            SCOPED_TRACE(testing::Message() << "seed " << seed << (on_level ? ", player on the level" : ""));
            level_from(seed);
            if (on_level) player->py = 11, player->px = 22;
            for (int step = 0; step < 3; step++)
                evolve_level(false);
            std::vector<byte> stepped = features_of_level();
            level_from(seed);
            evolve_new_level(3);
            EXPECT_EQ(features_of_level(), stepped);
            player->py = player->px = 0;
        }
    Rand_quick = quick;
    Rand_value = value;
    rand_state_table = table;
}
