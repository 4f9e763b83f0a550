// The sample module's records the story reaches by number or by name: without any one of them a step
// of the main plot or of the prisoner's quest silently does nothing.
#include <gtest/gtest.h>

#include <string>

#include "cave/features.h"
#include "foundation/hooks.h"
#include "game/main_plot.h"
#include "game/thrain_quest.h"
#include "gamedata/cave_info.h"
#include "gamedata/init_game.h"
#include "gamedata/monster_info.h"
#include "gamedata/name_lookups.h"
#include "gamedata/object_info.h"
#include "gamedata/store_info.h"
#include "monsters/monster_flags.h"
#include "objects/lookup_kind.h"
#include "objects/object_flags.h"
#include "support/headless_session.h"
#include "support/temp_lib.h"

namespace {

struct main_plot_sample : testing::Test {
    temp_lib lib;
    headless_session session;
    void SetUp() override { init_game(); }
    void TearDown() override { clear_hook_lists(); }
};

TEST_F(main_plot_sample, the_story_finds_its_races_by_number_and_by_name) {
    for (int r : {RACE_NECROMANCER, RACE_SAURON, RACE_MORGOTH}) {
        SCOPED_TRACE(r);
        ASSERT_LT(r, max_r_idx);
        EXPECT_TRUE(r_info[r].flags1 & RF1_UNIQUE);
    }
    EXPECT_EQ(test_monster_name("Sauron, the Sorcerer"), RACE_SAURON) << "the Ring's bearer and level 99";
    for (const char* name :
         {"Thrain, the King Under the Mountain", "Dwar, Dog Lord of Waw", "Hoarmurath of Dir"}) {
        SCOPED_TRACE(name);
        const int r = test_monster_name(name);
        ASSERT_GT(r, 0);
        EXPECT_TRUE(r_info[r].flags1 & RF1_UNIQUE);
        EXPECT_EQ(r_info[r].rarity, 0) << "met only in the prison";
    }
}

// Held shut: artifact 13 was the sample's ember blade, a sword the story would have made on a ring, and
// which the object maker unmade into a plain ring until Galadriel's charge was taken.
TEST_F(main_plot_sample, the_one_ring_and_the_helm_have_their_kinds) {
    ASSERT_LT(ART_ONE_RING, max_a_idx);
    const artifact_type& ring = a_info[ART_ONE_RING];
    EXPECT_EQ(ring.tval, TV_RING);
    EXPECT_EQ(ring.sval, SV_RING_POWER);
    EXPECT_GT(lookup_kind(TV_RING, SV_RING_POWER), 0);
    EXPECT_GT(lookup_kind(TV_HELM, SV_DRAGON_HELM), 0);
}

TEST_F(main_plot_sample, the_dungeons_the_great_fire_and_galadriels_house) {
    ASSERT_LT(DUNGEON_DOL_GULDUR, max_d_idx);
    const dungeon_info_type& doom = d_info[DUNGEON_MOUNT_DOOM];
    EXPECT_EQ(doom.maxdepth, 99);
    EXPECT_EQ(doom.final_guardian, RACE_MORGOTH);
    // The Ring is unmade by a player standing in the fire.
    EXPECT_FALSE(f_info[FEAT_GREAT_FIRE].flags1 & FF1_NO_WALK);
    const dungeon_info_type& guldur = d_info[DUNGEON_DOL_GULDUR];
    EXPECT_EQ(guldur.final_guardian, RACE_NECROMANCER);
    EXPECT_GE(guldur.maxdepth - guldur.mindepth, 2) << "a prison level strictly inside";
    ASSERT_LT(STORE_GALADRIEL, max_st_idx);
    EXPECT_EQ(std::string(st_name + st_info[STORE_GALADRIEL].name), "Galadriel's house");
}

} // namespace
