// The main terminal as a player sees it: the map panel beside the sidebar and above the status line.
#include <gtest/gtest.h>

#include "cave/map_draw.h"
#include "cave/view.h"
#include "foundation/colors.h"
#include "gamedata/options.h"
#include "interface/map_panel.h"
#include "interface/sidebar.h"
#include "player/player_type.h"
#include "support/glyph_world.h"
#include "support/headless_session.h"

// Builds a four-row world with one monster, gives the player fixed numbers, draws the map and then
// both halves of the frame, and compares the terminal's text and two cells' colours. The panel
// bounds are worked out from a zero corner, and the view is updated before the map is drawn from
// it.
TEST(MainScreen, MapSidebarAndStatusLineTogether) {
    headless_session session;
    glyph_world world({
        "%%%%%%%%",
        "%,,,,,,%",
        "%,,*,,>%",
        "%%%%%%%%",
    });
    cave_info_add(2, 6, CAVE_GLOW);
    world.add_monster(1, 1, 5);
    byte saved_health = player_char_health;
    player_char_health = FALSE;
    player->lev = player->max_plv = 1;
    player->chp = player->mhp = 12;
    player->food = 5000;
    player->pspeed = 110;
    for (int i = 0; i < 6; i++)
        player->stat_cur[i] = player->stat_max[i] = player->stat_use[i] = 10;
    panel_row_min = panel_col_min = 0;
    update_panel_bounds();
    verify_panel();
    update_view();
    redraw_map();
    prt_frame_basic();
    prt_frame_extra();
    std::string screen = term_text(Term);
    EXPECT_EQ(first_rows(screen, 9), "\n"
                                     "             ########\n"
                                     "             #....o.#\n"
                                     "             #..@..>#\n"
                                     "LEVEL      1 ########\n"
                                     "EXP        0\n"
                                     "AU         0\n"
                                     "\n"
                                     "STR:      10");
    byte a;
    char c;
    // The map starts at screen column 13 and row 1, so the monster at map row 1, column 5 is at
    // column 18, row 2.
    Term_peek_cell(13 + 5, 2, &a, &c);
    EXPECT_EQ(c, 'o');
    EXPECT_EQ(a, 7);
    Term_peek_cell(0, 15, &a, &c);
    EXPECT_EQ(c, 'H');
    EXPECT_EQ(a, TERM_RED);
    // Reached even when a check above fails, since EXPECT, unlike ASSERT, does not leave the test.
    player_char_health = saved_health;
}
