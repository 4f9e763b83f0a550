// The final guardian of a dungeon's deepest level stands wherever the level leaves a grid it may take.
#include <gtest/gtest.h>

#include "cave/cave_grid.h"
#include "cave/features.h"
#include "cave/level_state.h"
#include "foundation/random.h"
#include "gamedata/cave_info.h"
#include "support/monster_fixture.h"
#include "cave/generate.h"
#include "cave/view_plane.h"
#include "monsters/monster_list.h"
#include "monsters/monster_place.h"
#include "gamedata/monster_info.h"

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
            for (int x = 0; x < cur_wid; x++) {
                cave_grid[y][x] = cave_type{};
                view_plane_note(y, x);
            }
        fx.floor(1, 1, 1, 1);
        cave_set_feat(10, 30, FEAT_ALTAR_HEAD);
        rand_seed_state(seed);
        place_dungeon_guardian();
        ASSERT_NE(cave_grid[1][1].m_idx, 0) << seed;
        EXPECT_EQ(cave_grid[10][30].m_idx, 0) << seed;
        EXPECT_EQ(guardians(), 1) << seed;
    }
}

// A level that ended as one small room its monsters fill: the guardian takes an ordinary monster's grid,
// never a unique's, a quest monster's or a pet's, and never for a guardian that may not be made.
TEST_F(dungeon_guardian, a_crowded_level_gives_an_ordinary_monster_up_for_it) {
    const int rat = monster_fixture::race("Cave rat");
    const int warden = monster_fixture::race("Warden of the Cold Stair");
    enum occupant { ordinary, unique, quest, pet };
    const struct {
        const char* name;
        occupant who;
        bool warden_killed;
        bool guardian_stands;
    } cases[] = {
        {"ordinary monsters", ordinary, false, true},
        {"uniques", unique, false, false},
        {"quest monsters", quest, false, false},
        {"pets", pet, false, false},
        {"ordinary monsters, the guardian already killed", ordinary, true, false},
    };
    fx.dungeons[1].final_guardian = s16(warden);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (unsigned seed = 1; seed <= 10; seed++) {
            clear_m_list();
            for (int y = 0; y < cur_hgt; y++)
                for (int x = 0; x < cur_wid; x++) {
                    cave_grid[y][x] = cave_type{};
                    view_plane_note(y, x);
                }
            fx.floor(10, 30, 10, 33);
            r_info[warden].max_num = 1;
            r_info[warden].cur_num = c.warden_killed ? 1 : 0;
            r_info[rat].cur_num = 0;
            for (int x = 30; x <= 33; x++) {
                s16 m = fx.add(c.who == unique ? warden : rat, 10, x);
                if (c.who == quest) m_list[m].mflag |= MFLAG_QUEST;
                if (c.who == pet) m_list[m].status = MSTATUS_PET;
            }
            rand_seed_state(seed);
            place_dungeon_guardian();
            int wardens = 0, others = 0;
            for (int x = 30; x <= 33; x++) {
                ASSERT_NE(cave_grid[10][x].m_idx, 0) << seed << ": no grid is left empty";
                const monster_type& m = m_list[cave_grid[10][x].m_idx];
                bool guardian = m.r_idx == warden && m.status == MSTATUS_ENEMY;
                wardens += guardian;
                others += !guardian;
            }
            EXPECT_EQ(wardens, c.guardian_stands ? 1 : 0) << seed;
            EXPECT_EQ(others, c.guardian_stands ? 3 : 4) << seed;
            EXPECT_EQ(m_cnt, 4) << seed;
        }
    }
}

TEST_F(dungeon_guardian, without_a_legal_grid_there_is_none) {
    cave_set_feat(10, 30, FEAT_ALTAR_HEAD);
    place_dungeon_guardian();
    EXPECT_EQ(guardians(), 0);
}

} // namespace
