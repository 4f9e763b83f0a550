// Fates: luck, random kinds, event levels, full slots, texts and the artifact pick.
#include <gtest/gtest.h>

#include "support/player_world.h"
#include "support/shown_messages.h"

#include <cstring>
#include <set>
#include <vector>

#include "cave/level_state.h"
#include "foundation/random.h"
#include "gamedata/cave_info.h"
#include "gamedata/object_info.h"
#include "gamedata/init_tables.h"
#include "player/fates.h"
#include "player/player_type.h"

namespace {

// Points the dungeon globals at a small array owned by the fixture, so tests choose the deepest
// level reached by writing depths[1], the entry of the current dungeon. The globals are put back
// before the fixture and its array go away.
class fates_test : public testing::Test {
  protected:
    s16 depths[4] = {};
    s16* saved_dlv = nullptr;
    s16 saved_dungeon = 0, saved_level = 0;
    u16 saved_max_d = 0;
    void SetUp() override {
        shown_start();
        player_world_start();
        std::memset(fates, 0, sizeof(fates));
        saved_dlv = max_dlv, saved_dungeon = current_dungeon_idx, saved_level = dun_level;
        max_dlv = depths;
        current_dungeon_idx = 1;
        saved_max_d = max_d_idx;
        // Matches the four entries of depths, so a walk over the dungeons stays inside the array.
        max_d_idx = 4;
    }
    void TearDown() override {
        max_d_idx = saved_max_d;
        max_dlv = saved_dlv, current_dungeon_idx = saved_dungeon, dun_level = saved_level;
        std::memset(fates, 0, sizeof(fates));
        player_world_stop();
        shown_stop();
    }
};

TEST_F(fates_test, LuckScalesBetweenItsBounds) {
    // Luck from -30 to 30 is spread evenly over the range and held at its ends: 15 gives (15 + 30)
    // × 100 / 60 = 75.
    const int cases[][2] = {{-31, 0}, {-30, 0}, {0, 50}, {15, 75}, {30, 100}, {90, 100}};
    for (auto [l, expected] : cases) {
        player->luck_cur = s16(l);
        EXPECT_EQ(luck(0, 100), expected) << l;
    }
}

TEST_F(fates_test, RandomKindsByLuckAndDepth) {
    std::set<int> kinds;
    player->luck_cur = 30;
    // One draw per seed over 2999 seeds makes the set of kinds repeatable and large enough for the
    // rare ones to turn up.
    for (u32 seed = 1; seed < 3000; seed++) {
        rand_seed_state(seed);
        kinds.insert(random_fate_kind());
    }
    EXPECT_FALSE(kinds.count(FATE_DIE));
    EXPECT_FALSE(kinds.count(FATE_NO_DIE_MORTAL)); // at depth 0 the first draw is always an object
    player->luck_cur = 0;
    // Neutral luck and great depth open up all five kinds, including the deadly one that full luck
    // kept out.
    dun_level = 200;
    kinds.clear();
    for (u32 seed = 1; seed < 3000; seed++) {
        rand_seed_state(seed);
        kinds.insert(random_fate_kind());
    }
    EXPECT_EQ(kinds, (std::set<int>{FATE_FIND_O, FATE_NO_DIE_MORTAL, FATE_FIND_A, FATE_FIND_R, FATE_DIE}));
}

TEST_F(fates_test, EventLevelsFollowTheDeepestLevelReached) {
    struct depth_case {
        s16 deepest;
        int low, high;
    };
    // The range is twenty levels either side of the deepest, cut to 1 and 98: a deepest level of 5
    // gives 1 to 25, and 100 gives 80 to 98.
    for (const depth_case& c : {depth_case{5, 1, 25}, {100, 80, 98}}) {
        depths[1] = c.deepest;
        for (int i = 0; i < 150; i++) {
            // Slots are emptied each time so that the new fate lands in slot 0, where it is
            // checked.
            std::memset(fates, 0, sizeof(fates));
            gain_fate(FATE_DIE);
            ASSERT_GE(fates[0].level, c.low);
            ASSERT_LE(fates[0].level, c.high);
            ASSERT_EQ(fates[0].serious, 1);
        }
    }
}

TEST_F(fates_test, WithEverySlotTakenNothingHappens) {
    // A slot counts as taken when its kind is not zero. With none free, the player's flag must
    // stay unset as well as the message unsaid.
    for (fate_type& f : fates)
        f.kind = FATE_DIE;
    shown_clear();
    gain_fate(FATE_NO_DIE_MORTAL);
    EXPECT_TRUE(shown().empty());
    EXPECT_EQ(player->fate_no_mortal, 0);
}

TEST_F(fates_test, NeverToDieIsAlwaysSeriousAndSaidSo) {
    gain_fate(FATE_NO_DIE_MORTAL);
    EXPECT_EQ(player->fate_no_mortal, 1);
    EXPECT_EQ(shown(), (std::vector<std::string>{"More of your prophecy has been unearthed!",
                                                 "You should see a soothsayer quickly."}));
    char text[120];
    fate_desc(text, sizeof(text), 0);
    EXPECT_STREQ(text, "You are fated to never to die by the hand of a mortal being.");
    gain_fate(FATE_DIE);
    // The drawn level and seriousness are overwritten to make the text predictable. A fate that is
    // not serious reads "may" instead of "are fated to".
    fates[1].serious = 0, fates[1].level = 12;
    fate_desc(text, sizeof(text), 1);
    EXPECT_STREQ(text, "You may die on level 12.");
}

TEST_F(fates_test, OnlyKnownFatesAreDumped) {
    gain_fate(FATE_DIE);
    gain_fate(FATE_NO_DIE_MORTAL);
    fates[1].know = 1;
    char* text = nullptr;
    size_t size = 0;
    FILE* f = open_memstream(&text, &size);
    dump_fates(f);
    // The stream must be closed before text and size are read, because only a flush or close
    // updates them. The buffer then belongs to the caller, hence the free.
    std::fclose(f);
    EXPECT_EQ(std::string(text, size), "You are fated to never to die by the hand of a mortal being.\n");
    std::free(text);
}

// With no artifact beyond the empty record 0 there is nothing to draw (the range used to include it).
TEST_F(fates_test, TheArtifactPickFindsOnlyUnmadeNamedArtifactsOfTheLevel) {
    std::vector<artifact_type> arts(3);
    artifact_type* saved = a_info;
    u16 saved_max = max_a_idx;
    a_info = arts.data();
    max_a_idx = 1;
    EXPECT_EQ(fate_pick_artifact(50), 0);
    max_a_idx = 3;
    arts[1].name = 1, arts[1].level = 40;
    arts[2].name = 1, arts[2].level = 10, arts[2].cur_num = 1;
    // Record 1 lies too deep for level 20 and record 2 is already made, so nothing qualifies until
    // the level reaches 40.
    EXPECT_EQ(fate_pick_artifact(20), 0);
    EXPECT_EQ(fate_pick_artifact(40), 1);
    gain_fate(FATE_FIND_A);
    EXPECT_EQ(fates[0].serious, 1);
    // The table pointer must be restored before the local vector is destroyed. The checks above
    // are EXPECTs, which let the test run on to this line after a failure.
    a_info = saved, max_a_idx = saved_max;
}

} // namespace
