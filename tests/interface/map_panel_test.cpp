// The map panel: its size by terminal and display mode, scrolling by half screens, centring, and
// a terminal too small for any map.
#include <gtest/gtest.h>

#include "cave/level_state.h"
#include "gamedata/options.h"
#include "interface/map_panel.h"
#include "platform/display.h"
#include "player/pending_work.h"
#include "player/player_type.h"
#include "support/cave_fixture.h"
#include "support/headless_session.h"
#include "support/map_picture.h"

namespace {

struct MapPanel : testing::Test {
    headless_session session;
    cave_fixture level; // 66 x 198
    byte saved_center = center_player, saved_disturb = disturb_panel;
    void SetUp() override {
        reset_player_at(10, 10);
        center_player = FALSE;
        disturb_panel = FALSE;
        panel_row_min = panel_col_min = 0;
        update_panel_bounds();
    }
    void TearDown() override {
        center_player = saved_center;
        disturb_panel = saved_disturb;
        use_bigtile = use_zoom = FALSE;
        zoom_factor = 1;
    }
};

} // namespace

TEST_F(MapPanel, SizeByTerminalAndMode) {
    struct {
        int w, h;
        bool8 big, zoom;
        int width, height;
    } cases[] = {
        {80, 24, FALSE, FALSE, 66, 22},
        {80, 24, TRUE, FALSE, 33, 22},
        {80, 24, FALSE, TRUE, 33, 11},
        {80, 24, TRUE, TRUE, 16, 11},
        {120, 40, FALSE, FALSE, 106, 38},
        {1, 1, FALSE, FALSE, 1, 1}, // a terminal with no room for a map still gives a panel of one grid
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.w << "x" << c.h << " big " << int(c.big) << " zoom " << int(c.zoom));
        Term_set_size(c.w, c.h);
        use_bigtile = c.big;
        use_zoom = c.zoom;
        zoom_factor = c.zoom ? 2 : 1;
        int width = 0, height = 0;
        get_panel_size(&width, &height);
        EXPECT_EQ(width, c.width);
        EXPECT_EQ(height, c.height);
    }
}

TEST_F(MapPanel, BoundsStopAtTheLevel) {
    map_picture small({"......", "......"});
    panel_row_min = panel_col_min = 0;
    update_panel_bounds();
    EXPECT_EQ(panel_row_max, 1);
    EXPECT_EQ(panel_col_max, 5);
    EXPECT_EQ(panel_row_prt, -1);
    EXPECT_EQ(panel_col_prt, -13);
    reset_player_at(1, 5);
    verify_panel();
    EXPECT_EQ(panel_row_min, 0); // a level smaller than the panel shows from 0
    EXPECT_EQ(panel_col_min, 0);
    EXPECT_FALSE(change_panel(1, 1));
}

TEST_F(MapPanel, ChangePanelByHalfScreens) {
    player->redraw = 0;
    EXPECT_TRUE(change_panel(1, 1));
    EXPECT_EQ(panel_row_min, 11);
    EXPECT_EQ(panel_col_min, 33);
    EXPECT_EQ(panel_row_max, 32);
    EXPECT_EQ(panel_col_max, 98);
    EXPECT_TRUE(change_panel(-1, 0));
    EXPECT_EQ(panel_row_min, 0);
    // At the level's far edge the panel stops at the largest minimum, and then cannot move on.
    for (int i = 0; i < 10; i++)
        change_panel(1, 1);
    EXPECT_EQ(panel_row_min, 66 - 22);
    EXPECT_EQ(panel_col_min, 198 - 66);
    EXPECT_FALSE(change_panel(1, 1));
}

TEST_F(MapPanel, VerifyPanelScrollsByHalvesKeepingTheMargins) {
    struct {
        int y, x;
        int row, col;
    } steps[] = {
        {10, 10, 0, 0},     // inside: nothing moves
        {20, 62, 0, 0},     // the last row and column before the margins
        {21, 10, 11, 0},    // in the outer two rows: half a screen down
        {21, 63, 11, 33},   // in the outer four columns: half a screen right
        {19, 40, 11, 33},   // inside the margins again
        {12, 40, 0, 33},    // near the top: back up
        {60, 190, 44, 132}, // teleported far: steps of halves, capped at the largest minimum
        {5, 5, 0, 0},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(testing::Message() << s.y << "," << s.x);
        reset_player_at(s.y, s.x);
        verify_panel();
        EXPECT_EQ(panel_row_min, s.row);
        EXPECT_EQ(panel_col_min, s.col);
        EXPECT_GE(s.y, panel_row_min);
        EXPECT_LE(s.y, panel_row_max);
    }
}

TEST_F(MapPanel, TeleportLandsOnAHalfScreenMultiple) {
    reset_player_at(33, 100);
    verify_panel();
    EXPECT_EQ(panel_row_min % 11, 0);
    EXPECT_EQ(panel_col_min % 33, 0);
    EXPECT_EQ(panel_col_min, 66); // not centred on the player
}

TEST_F(MapPanel, CentringFollowsEveryStep) {
    center_player = TRUE;
    disturb_panel = TRUE;
    reset_player_at(30, 80);
    verify_panel();
    EXPECT_EQ(panel_row_min, 30 - 11);
    EXPECT_EQ(panel_col_min, 80 - 33);
    player->redraw = player->window = 0;
    reset_player_at(30, 81);
    verify_panel();
    EXPECT_EQ(panel_col_min, 81 - 33);
    EXPECT_TRUE(player->redraw & PR_MAP);
    EXPECT_TRUE(player->window & PW_OVERHEAD);
    reset_player_at(2, 2);
    verify_panel();
    EXPECT_EQ(panel_row_min, 0);
    EXPECT_EQ(panel_col_min, 0);
}

// Half steps of a panel of one grid would be 0, and the scrolling would never end.
TEST_F(MapPanel, OneByOneTerminalScrollingEnds) {
    Term_set_size(1, 1);
    panel_row_min = panel_col_min = 0;
    update_panel_bounds();
    reset_player_at(60, 190);
    verify_panel(); // returns
    EXPECT_GE(panel_row_min, 0);
    EXPECT_LT(panel_row_max, 66);
    EXPECT_LT(panel_col_max, 198);
    EXPECT_TRUE(change_panel(-1, -1));
}

// A level just entered has no panel: scrolling to the player by half screens from the level's far end
// left the player at the panel's left edge (the first town view at 120 x 40).
TEST_F(MapPanel, ANewLevelsFirstPanelIsCentredOnThePlayer) {
    Term_set_size(120, 40); // a panel of 106 x 38
    reset_player_at(33, 99);
    panel_row_min = cur_hgt;
    panel_row_max = 0;
    panel_col_min = cur_wid;
    panel_col_max = 0;
    verify_panel();
    EXPECT_EQ(panel_col_min, 99 - 53);
    EXPECT_EQ(panel_row_min, 33 - 19);
}

TEST_F(MapPanel, ResizePlacesThePanelAnew) {
    level_ready = true;
    reset_player_at(40, 150);
    resize_main_term();
    EXPECT_LE(panel_row_min, 40);
    EXPECT_GE(panel_row_max, 40);
    EXPECT_LE(panel_col_min, 150);
    EXPECT_GE(panel_col_max, 150);
    level_ready = false;
}
