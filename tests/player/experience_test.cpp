// Experience and levels: thresholds by the experience factor, the module's level cap, drained experience,
// skill points and abilities per level, the level hook, and objects that learn.
#include <gtest/gtest.h>

#include "support/player_world.h"
#include "support/shown_messages.h"

#include <string>

#include "foundation/hooks.h"
#include "foundation/script_host.h"
#include "gamedata/game_modules.h"
#include "gamedata/skill_info.h"
#include "objects/object_flags.h"
#include "objects/object_type.h"
#include "player/experience.h"
#include "player/player_type.h"

namespace {

// Starts each test at level 1 with a factor of 100, so thresholds apply unscaled. Lua stands in
// for the module: on_level appends every number the level hook receives to a string, and
// exec_module_info grants 6 skill points per level.
class experience : public testing::Test {
  protected:
    s32 saved_max_plev = 0;
    void SetUp() override {
        shown_start();
        player_world_start();
        clear_hook_lists();
        saved_max_plev = max_plev;
        max_plev = 50;
        player->lev = player->max_plv = 1;
        player->expfact = 100;
        exec_lua("levels = ''");
        exec_lua("function on_level(n) levels = levels .. n .. ' ' end");
        add_hook_script(HOOK_PLAYER_LEVEL, "on_level", "levels");
        exec_lua("function exec_module_info(key) if key == 'skill_per_level' then return 6 end end");
    }
    void TearDown() override {
        exec_lua("exec_module_info = nil");
        clear_hook_lists();
        max_plev = saved_max_plev;
        player_world_stop();
        shown_stop();
    }
    static std::string levels() { return string_exec_lua("return levels"); }
};

struct level_case {
    s32 exp;
    u16 expfact;
    int level;
};

// A threshold is scaled by the factor as a percentage. Level 2 needs 10 at factor 100 but 20 at
// 200, so 19 is one short there. The two largest amounts stop at the cap of 50.
TEST_F(experience, LevelsFollowTheThresholdsTimesTheFactor) {
    const level_case cases[] = {{0, 100, 1},  {9, 100, 1},        {10, 100, 2},
                                {25, 100, 3}, {24, 100, 2},       {19, 200, 1},
                                {20, 200, 2}, {5000000, 100, 50}, {99999999, 300, 50}};
    for (const level_case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.exp << " at " << c.expfact);
        player->lev = player->max_plv = 1;
        player->exp = player->max_exp = c.exp;
        player->expfact = c.expfact;
        check_experience();
        EXPECT_EQ(player->lev, c.level);
    }
}

TEST_F(experience, GainingALevelGivesSkillPointsOnceAndTellsTheHook) {
    gain_exp(30);
    EXPECT_EQ(player->lev, 3);
    EXPECT_EQ(player->skill_points, 12);
    // The hook gets the number of levels changed, once per change, not the new level: 1 to 3 is
    // sent as 2, and the fall back as -2.
    EXPECT_EQ(levels(), "2 ");
    EXPECT_EQ(shown()[0], "Welcome to level 2.");
    // Messages come level by level, so the first count is 6 although the total ends at 12.
    EXPECT_EQ(shown()[1], "You can increase 6 more skills.");
    lose_exp(30);
    EXPECT_EQ(player->lev, 1);
    EXPECT_EQ(levels(), "2 -2 ");
    gain_exp(30);
    EXPECT_EQ(player->lev, 3);
    EXPECT_EQ(player->skill_points, 12); // levels regained give no more points
}

TEST_F(experience, TheModuleMaximumStopsTheLevels) {
    max_plev = 35;
    gain_exp(5000000);
    EXPECT_EQ(player->lev, 35);
}

TEST_F(experience, DrainedExperienceComesBackFaster) {
    player->max_exp = 1000, player->exp = 500;
    check_experience();
    gain_exp(100);
    // Current experience takes the full 100 while the maximum takes only 20, so the gap narrows
    // from 500 to 420.
    EXPECT_EQ(player->exp, 600);
    EXPECT_EQ(player->max_exp, 1020);
}

TEST_F(experience, ExperienceStaysWithinItsRange) {
    gain_exp(2000000000);
    EXPECT_EQ(player->exp, PY_MAX_EXP);
    lose_exp(2000000000);
    EXPECT_EQ(player->exp, 0);
    // Losing experience leaves the maximum alone, which is what lets it be regained.
    EXPECT_EQ(player->max_exp, PY_MAX_EXP);
}

TEST_F(experience, WornObjectsThatLearnShareTheExperience) {
    object_type& ring = player->inventory_real[INVEN_RING];
    ring = object_type{};
    // The TR4_ART_EXP flag makes the ring a sharer. The player's part is divided from the original
    // 300, not from what the ring leaves.
    ring.k_idx = WORLD_KIND, ring.number = 1, ring.art_flags4 = TR4_ART_EXP;
    gain_exp(300);
    // Two sharers: the ring gets 300 × 2 / 6, the player 300 / 2.
    EXPECT_EQ(ring.exp, 100);
    EXPECT_EQ(player->exp, 150);
}

TEST_F(experience, AnObjectGainsLevelsByItsExperience) {
    object_type o{};
    // The object starts at level 0, and a single call must climb both levels; 63 is just above the
    // second threshold.
    o.k_idx = WORLD_KIND, o.number = 1, o.exp = 63; // 25 × 5 / 2 = 62: two levels
    check_experience_obj(&o);
    EXPECT_EQ(o.elevel, 2);
}

} // namespace
