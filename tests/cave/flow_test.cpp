// The flow map: costs from the player, which features carry it, and the ageing of pass stamps.
#include <gtest/gtest.h>

#include "cave/features.h"
#include "cave/flow.h"
#include "cave/view.h"
#include "gamedata/options.h"
#include "player/player_type.h"
#include "support/map_picture.h"

namespace {

struct FlowMap : testing::Test {
    void SetUp() override {
        flow_by_sound = TRUE;
        flow_n = 0;
    }
    void TearDown() override { flow_by_sound = FALSE; }
};

// Each grid of the current pass as its cost (0-9, then a-z), the others as '-'.
std::string costs() {
    std::string out;
    for (int y = 0; y < cur_hgt; y++) {
        for (int x = 0; x < cur_wid; x++) {
            const cave_type& c = cave_grid[y][x];
            if (c.when != flow_n)
                out += '-';
            else
                out += c.cost < 10 ? char('0' + c.cost) : char('a' + c.cost - 10);
        }
        out += '\n';
    }
    return out;
}

} // namespace

TEST_F(FlowMap, CostsAreStepsAroundWallsAndRubble) {
    map_picture map({
        "########",
        "#@....>#",
        "#.###+##",
        "#...:..#",
        "########",
    });
    update_flow();
    EXPECT_EQ(flow_n, 1);
    // Doors and stairs carry flow; rubble and walls never do.
    EXPECT_EQ(costs(), "--------\n"
                       "-012345-\n"
                       "-1---4--\n"
                       "-223-55-\n"
                       "--------\n");
}

TEST_F(FlowMap, DepthIsCapped) {
    std::vector<std::string> rows(3, std::string(60, '.'));
    rows[1][0] = '@';
    map_picture map(rows);
    update_flow();
    EXPECT_EQ(cave_grid[1][MONSTER_FLOW_DEPTH].cost, MONSTER_FLOW_DEPTH);
    EXPECT_EQ(cave_grid[1][MONSTER_FLOW_DEPTH].when, flow_n);
    EXPECT_NE(cave_grid[1][MONSTER_FLOW_DEPTH + 1].when, flow_n);
}

TEST_F(FlowMap, NothingWithoutTheOptionOrWithTheListInUse) {
    map_picture map({
        "@...",
    });
    flow_by_sound = FALSE;
    update_flow();
    EXPECT_EQ(flow_n, 0);
    flow_by_sound = TRUE;
    temp_n = 3;
    update_flow();
    EXPECT_EQ(flow_n, 0);
    temp_n = 0;
    update_flow();
    EXPECT_EQ(flow_n, 1);
}

// Surface ground (grass, trees, water, all numbered 49 and above) does not carry flow.
TEST_F(FlowMap, SurfaceGroundStopsFlow) {
    map_picture map({
        "@..",
    });
    cave_set_feat(0, 2, FEAT_GRASS);
    update_flow();
    EXPECT_EQ(costs(), "01-\n");
}

TEST_F(FlowMap, StampsKeepTheirOrderAcrossTheWrap) {
    map_picture map({
        "@.....",
    });
    for (int i = 0; i < 200; i++)
        update_flow();
    ASSERT_EQ(flow_n, 200);
    // The far grid is shut off; it keeps the stamp of pass 200 while the rest go on.
    cave_set_feat(0, 5, FEAT_RUBBLE);
    for (int i = 0; i < 54; i++)
        update_flow();
    cave_set_feat(0, 4, FEAT_RUBBLE);
    update_flow(); // pass 255 reaches (0, 3) last
    ASSERT_EQ(flow_n, 255);
    update_flow(); // the wrap
    EXPECT_EQ(flow_n, 128);
    EXPECT_EQ(cave_grid[0][5].when, 200 - 128);
    EXPECT_EQ(cave_grid[0][4].when, 254 - 128);
    EXPECT_EQ(cave_grid[0][3].when, 128);
    EXPECT_EQ(cave_grid[0][0].when, 128);
    for (int i = 0; i < 127; i++) {
        update_flow();
        ASSERT_EQ(cave_grid[0][0].when, flow_n);
        ASSERT_LT(cave_grid[0][5].when, cave_grid[0][4].when);
        ASSERT_LT(cave_grid[0][4].when, flow_n);
    }
    // The next wrap forgets both old stamps.
    update_flow();
    EXPECT_EQ(flow_n, 128);
    EXPECT_EQ(cave_grid[0][5].when, 0);
    EXPECT_EQ(cave_grid[0][4].when, 0);
}

// A level without a permanent frame: the fill stops at the level's edge, not past it.
TEST_F(FlowMap, UnframedLevelStaysInside) {
    map_picture map({
        "@....",
        ".....",
        ".....",
    });
    update_flow();
    EXPECT_EQ(costs(), "01234\n"
                       "11234\n"
                       "22234\n");
    for (int y = 0; y < MAX_HGT; y++)
        for (int x = 0; x < MAX_WID; x++)
            if (!in_bounds(y, x)) {
                ASSERT_EQ(cave_grid[y][x].when, 0) << y << "," << x;
            }
}

TEST_F(FlowMap, ForgetFlowClearsEverything) {
    map_picture map({
        "@..",
    });
    update_flow();
    forget_flow();
    EXPECT_EQ(flow_n, 0);
    for (int x = 0; x < 3; x++) {
        EXPECT_EQ(cave_grid[0][x].when, 0);
        EXPECT_EQ(cave_grid[0][x].cost, 0);
    }
}
