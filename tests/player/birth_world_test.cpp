// The towns inside dungeons drawn at a birth, and the wilderness seeds.
#include <gtest/gtest.h>

#include "support/player_world.h"

#include <set>
#include <vector>

#include "cave/wilderness.h"
#include "foundation/random.h"
#include "gamedata/cave_info.h"
#include "player/birth_world.h"

namespace {

// Fixture that points the global dungeon and town tables at small vectors of its own, so
// birth_world can be run over many seeds and its results read straight from them. The old pointers
// and sizes go back before the player world stops and the vectors are destroyed.
class birth_world_towns : public testing::Test {
  protected:
    std::vector<dungeon_info_type> dungeons = std::vector<dungeon_info_type>(2);
    std::vector<town_type> towns = std::vector<town_type>(40);
    dungeon_info_type* saved_d = nullptr;
    u16 saved_max_d = 0, saved_max_towns = 0;
    town_type* saved_towns = nullptr;
    wilderness_map** saved_wild = nullptr;
    void SetUp() override {
        player_world_start();
        saved_d = d_info, saved_max_d = max_d_idx, saved_towns = town_info, saved_max_towns = max_towns;
        saved_wild = wild_map;
        d_info = dungeons.data(), max_d_idx = 2;
        town_info = towns.data(), max_towns = 40;
        // Without a map there are no wilderness cells to seed; the wilderness test supplies its
        // own.
        wild_map = nullptr;
        dungeons[1].flags1 = 0x01000000; // random towns
        // Stocked already, so no stock arrays are made for these test towns.
        for (town_type& t : towns)
            t.numstores = 8, t.stocked = 1;
    }
    void TearDown() override {
        d_info = saved_d, max_d_idx = saved_max_d, town_info = saved_towns, max_towns = saved_max_towns;
        wild_map = saved_wild;
        player_world_stop();
    }
};

// The range includes mindepth but not maxdepth, so 3 to 9 offers the six levels 3 to 8.
TEST_F(birth_world_towns, TownsGetDistinctLevelsInTheRangeAndNumbersFromTwenty) {
    dungeons[1].mindepth = 3, dungeons[1].maxdepth = 9;
    std::set<int> counts;
    for (u32 seed = 1; seed <= 60; seed++) {
        rand_seed_state(seed);
        // Each run starts from the tables the last one filled, so the town count has to be set
        // afresh and not added to.
        birth_world();
        const dungeon_info_type& d = dungeons[1];
        counts.insert(d.t_num);
        std::set<int> levels;
        for (int i = 0; i < d.t_num; i++) {
            ASSERT_GE(d.t_level[i], 3);
            ASSERT_LT(d.t_level[i], 9);
            levels.insert(d.t_level[i]);
            ASSERT_EQ(d.t_idx[i], TOWN_RANDOM + i);
            ASSERT_TRUE(towns[size_t(d.t_idx[i])].flags & 1);
        }
        // The set drops duplicates, so equal sizes mean no two towns share a level.
        ASSERT_EQ(int(levels.size()), d.t_num);
        // The first dungeon lacks the random towns flag and must stay without any.
        EXPECT_EQ(dungeons[0].t_num, 0);
    }
    // More than two different counts over the 60 seeds show that the number of towns is itself
    // drawn.
    EXPECT_GT(counts.size(), 2u);
}

// Drawing a level no other town has never ended when the range held fewer levels than towns.
TEST_F(birth_world_towns, ANarrowDungeonGetsOnlyTheTownsItHasLevelsFor) {
    struct range_case {
        // The most towns possible is max − min, as max is excluded: 5 to 7 leaves levels 5 and 6,
        // while 5 to 5 leaves none.
        int min, max, most;
    };
    for (const range_case& c : {range_case{5, 5, 0}, {5, 6, 1}, {5, 7, 2}}) {
        SCOPED_TRACE(c.max - c.min);
        dungeons[1].mindepth = s16(c.min), dungeons[1].maxdepth = s16(c.max);
        for (u32 seed = 1; seed <= 30; seed++) {
            rand_seed_state(seed);
            birth_world();
            ASSERT_LE(dungeons[1].t_num, c.most);
        }
    }
}

// Both dungeons have 19 levels to offer, so depth is not the limit. Numbers start at 20 and
// max_towns is 22, which leaves only 20 and 21 for the two dungeons together.
TEST_F(birth_world_towns, TownNumbersStopAtTheEndOfTheTownTable) {
    dungeons[0].flags1 = 0x01000000;
    dungeons[0].mindepth = dungeons[1].mindepth = 1;
    dungeons[0].maxdepth = dungeons[1].maxdepth = 20;
    max_towns = 22;
    for (u32 seed = 1; seed <= 30; seed++) {
        rand_seed_state(seed);
        birth_world();
        ASSERT_LE(dungeons[0].t_num + dungeons[1].t_num, 2);
    }
}

TEST_F(birth_world_towns, EveryWildernessCellGetsANewSeedAndIsForgotten) {
    std::vector<wilderness_map> cells(6);
    // The map is an array of row pointers: three cells to a row, two rows.
    std::vector<wilderness_map*> rows = {&cells[0], &cells[3]};
    // Entrance and known start nonzero so that the zeros expected later prove they were cleared.
    for (wilderness_map& w : cells)
        w.entrance = 7, w.known = 1, w.seed = 0;
    wild_map = rows.data();
    // The fixture does not save the map's size, so this test does; it uses no ASSERT, which could
    // return before the size is restored.
    u16 saved_x = max_wild_x, saved_y = max_wild_y;
    max_wild_x = 3, max_wild_y = 2;
    birth_world();
    std::set<u32> seeds;
    for (const wilderness_map& w : cells) {
        EXPECT_EQ(w.entrance, 0);
        EXPECT_EQ(w.known, 0);
        EXPECT_LT(w.seed, 1u << 28);
        seeds.insert(w.seed);
    }
    // Random seeds may coincide, so only more than one distinct value is required.
    EXPECT_GT(seeds.size(), 1u);
    max_wild_x = saved_x, max_wild_y = saved_y;
}

} // namespace
