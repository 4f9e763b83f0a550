// The hit test's fixed tenth and the critical hits' grades and deadly strikes.
#include <gtest/gtest.h>

#include "support/player_world.h"
#include "support/shown_messages.h"

#include "foundation/random.h"
#include "objects/object_flags.h"
#include "player/hit_tests.h"
#include "player/player_type.h"

namespace {

class hit_tests : public testing::Test {
  protected:
    void SetUp() override {
        shown_start();
        player_world_start();
    }
    void TearDown() override {
        player_world_stop();
        shown_stop();
    }
};

// Whatever the chance and armour, about one blow in twenty hits and one in twenty misses.
TEST_F(hit_tests, OneRollInTenDecidesAlone) {
    int hits_hopeless = 0, misses_certain = 0;
    for (u32 seed = 1; seed <= 4000; seed++) {
        rand_seed_state(seed);
        hits_hopeless += test_hit_norm(0, 10000, true);
        rand_seed_state(seed);
        misses_certain += !test_hit_fire(100000, 0, true);
    }
    EXPECT_GT(hits_hopeless, 100);
    EXPECT_LT(hits_hopeless, 320);
    EXPECT_GT(misses_certain, 100);
    EXPECT_LT(misses_certain, 320);
}

TEST_F(hit_tests, ADeadlyStrikeIsAlwaysAGreatHit) {
    player->tim_deadly = 2;
    bool critical = false;
    EXPECT_EQ(critical_melee(10, 0, 10, TV_SWORD, &critical), 50);
    EXPECT_TRUE(critical);
    EXPECT_EQ(player->tim_deadly, 1);
    EXPECT_EQ(shown().back(), "It was a *GREAT* hit!");
}

TEST_F(hit_tests, CriticalGradesMultiplyTheDamage) {
    // A heavy weapon with a huge bonus is always critical; its grade depends on the weight.
    player->to_h = 2000;
    for (u32 seed = 1; seed <= 50; seed++) {
        rand_seed_state(seed);
        bool critical = false;
        s16 d = critical_melee(2000, 0, 10, TV_HAFTED, &critical);
        ASSERT_TRUE(critical);
        ASSERT_EQ(d, 60); // past every grade: 7 × 10 / 2 + 25
        rand_seed_state(seed);
        ASSERT_EQ(critical_missile(2000, 0, 10), 45); // superb: 3 × 10 + 15
    }
    bool critical = true;
    player->to_h = 0;
    rand_seed_state(3);
    EXPECT_EQ(critical_melee(0, -1000, 10, TV_HAFTED, &critical), 10);
    EXPECT_FALSE(critical);
}

// Three times a large damage does not fit the 16-bit result: it is held to the largest value.
TEST_F(hit_tests, AHugeCriticalIsHeldToTheResultRange) {
    player->tim_deadly = 1;
    bool critical = false;
    EXPECT_EQ(critical_melee(0, 0, 30000, TV_HAFTED, &critical), 32767);
}

} // namespace
