// The sample's open floors and plain walls let a run go by: without DONT_NOTICE_RUNNING every
// remembered grid beside a corridor stops a run after one step.
#include <gtest/gtest.h>

#include "cave/features.h"
#include "gamedata/cave_info.h"
#include "gamedata/cave_loaders.h"
#include "gamedata/datafile.h"
#include "datafile_support.h"
#include "loader_support.h"

namespace {

TEST(sample_running, floors_and_walls_are_passed_and_treasure_is_noticed) {
    module_fixture module;
    module.copy_sample("f_info.txt");
    captured_messages messages;
    ASSERT_EQ(load_array(f_info_desc), 0);
    for (int feat : {FEAT_FLOOR, FEAT_MAGMA, FEAT_QUARTZ, FEAT_WALL_EXTRA, FEAT_WALL_SOLID, FEAT_PERM_SOLID,
                     FEAT_GRASS, FEAT_TREES}) {
        SCOPED_TRACE(feat);
        EXPECT_TRUE(f_info[feat].flags1 & FF1_DONT_NOTICE_RUNNING);
    }
    for (int feat : {FEAT_MAGMA_K, FEAT_QUARTZ_K, FEAT_DOOR_HEAD, FEAT_RUBBLE, FEAT_LESS, FEAT_MORE}) {
        SCOPED_TRACE(feat);
        EXPECT_FALSE(f_info[feat].flags1 & FF1_DONT_NOTICE_RUNNING);
    }
}

} // namespace
