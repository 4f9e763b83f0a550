// The final guardian of a dungeon's deepest level stands wherever the level leaves a grid it may take.
#include <gtest/gtest.h>

#include "cave/cave_grid.h"
#include "cave/features.h"
#include "cave/level_state.h"
#include "foundation/random.h"
#include "gamedata/cave_info.h"
#include "support/monster_fixture.h"
#include "cave/generate.h"
#include "monsters/monster_list.h"

namespace {

struct dungeon_guardian : testing::Test {
    monster_fixture fx;
    int guardian = monster_fixture::race("Cave rat");
    void SetUp() override {
        fx.dungeons[1].maxdepth = 10;
        fx.dungeons[1].final_guardian = s16(guardian);
        dun_level = 10;
        cur_hgt = 22;
        cur_wid = 66;
        // Altars count as floor, as in the module; a monster is never put on one.
        fx.cave.set_flags(FEAT_ALTAR_HEAD, FF1_FLOOR);
    }
    int guardians() const {
        int n = 0;
        for (int y = 0; y < cur_hgt; y++)
            for (int x = 0; x < cur_wid; x++)
                n += cave_grid[y][x].m_idx != 0;
        return n;
    }
};

// A level whose only free grid is on the row next to its wall, where the random draws never look, and
// an altar the draws do find.
TEST_F(dungeon_guardian, the_lone_free_grid_takes_the_guardian_whatever_the_seed) {
    for (unsigned seed = 1; seed <= 30; seed++) {
        clear_m_list();
        for (int y = 0; y < cur_hgt; y++)
            for (int x = 0; x < cur_wid; x++)
                cave_grid[y][x] = cave_type{};
        fx.floor(1, 1, 1, 1);
        cave_set_feat(10, 30, FEAT_ALTAR_HEAD);
        rand_seed_state(seed);
        place_dungeon_guardian();
        ASSERT_NE(cave_grid[1][1].m_idx, 0) << seed;
        EXPECT_EQ(cave_grid[10][30].m_idx, 0) << seed;
        EXPECT_EQ(guardians(), 1) << seed;
    }
}

TEST_F(dungeon_guardian, without_a_legal_grid_there_is_none) {
    cave_set_feat(10, 30, FEAT_ALTAR_HEAD);
    place_dungeon_guardian();
    EXPECT_EQ(guardians(), 0);
}

} // namespace
