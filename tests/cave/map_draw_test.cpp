// Remembering grids, drawing them into the panel (plain, big tiles, zoom) and the shrunk map.
#include <gtest/gtest.h>

#include "cave/features.h"
#include "cave/map_draw.h"
#include "cave/scaled_map.h"
#include "cave/view_plane.h"
#include "gamedata/store_info.h"
#include "gamedata/options.h"
#include "interface/map_panel.h"
#include "platform/display.h"
#include "player/player_type.h"
#include "support/glyph_world.h"
#include "support/headless_session.h"

namespace {

void panel_at(int row, int col, int rows, int cols) {
    panel_row_min = static_cast<s16>(row);
    panel_col_min = static_cast<s16>(col);
    panel_row_max = static_cast<s16>(row + rows - 1);
    panel_col_max = static_cast<s16>(col + cols - 1);
}

struct cell_of {
    byte a;
    char c;
};

cell_of cell(int x, int y) {
    cell_of out{};
    Term_peek_cell(x, y, &out.a, &out.c);
    return out;
}

} // namespace

TEST(RememberGrid, WhatTheMapKeeps) {
    byte saved_perma = view_perma_grids, saved_torch = view_torch_grids;
    glyph_world world({
        ".#>",
    });
    struct {
        int x;
        u16 info;
        byte perma, torch;
        bool marked;
    } cases[] = {
        {0, CAVE_SEEN, 0, 0, false},            // a plain floor is not worth remembering
        {0, CAVE_SEEN | CAVE_GLOW, 1, 0, true}, // a lit one with perma-lit grids remembered
        {0, CAVE_SEEN | CAVE_GLOW, 0, 0, false},
        {0, CAVE_SEEN, 0, 1, true},             // every torch-lit grid remembered
        {0, CAVE_SEEN | CAVE_TRDT, 0, 0, true}, // a found trap
        {1, CAVE_SEEN | CAVE_WALL, 0, 0, true}, // not a floor
        {2, CAVE_SEEN, 0, 0, true},             // a floor marked to remember
        {1, CAVE_WALL, 1, 1, false},            // nothing unless seen
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << " " << std::hex << c.info);
        view_perma_grids = c.perma;
        view_torch_grids = c.torch;
        cave_set_info_shown(0, c.x, c.info);
        remember_grid(0, c.x);
        EXPECT_EQ((cave_grid[0][c.x].info & CAVE_MARK) != 0, c.marked);
    }
    view_perma_grids = saved_perma;
    view_torch_grids = saved_torch;
}

TEST(RememberGrid, SeenGridsShowTheirObjects) {
    glyph_world world({
        "..",
    });
    int o = world.drop(1, 0, 1);
    world.objects[o].marked = FALSE;
    remember_grid(0, 1);
    EXPECT_FALSE(world.objects[o].marked);
    cave_info_add(0, 1, CAVE_SEEN);
    remember_grid(0, 1);
    EXPECT_TRUE(world.objects[o].marked);
}

TEST(RedrawGrid, CellsOfAGridByTileSize) {
    headless_session session;
    glyph_world world({
        ",,,,",
        ",,,,",
        ",,,*",
    });
    for (int y = 0; y < 3; y++)
        for (int x = 0; x < 4; x++)
            cave_grid[y][x].info |= CAVE_MARK;
    struct {
        bool8 big, zoom;
        int col, row; // where grid (1, 2) lands
        int width, height;
    } cases[] = {
        {FALSE, FALSE, 15, 2, 1, 1},
        {TRUE, FALSE, 17, 2, 2, 1},
        {FALSE, TRUE, 17, 3, 2, 2},
        {TRUE, TRUE, 21, 3, 4, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "big " << int(c.big) << " zoom " << int(c.zoom));
        Term_clear();
        use_bigtile = c.big;
        use_zoom = c.zoom;
        zoom_factor = c.zoom ? 2 : 1;
        panel_at(0, 0, 3, 4);
        EXPECT_EQ(grid_screen_col(2), c.col);
        EXPECT_EQ(grid_screen_row(1), c.row);
        Term_putch(c.col + 1, c.row, 4, 'X'); // what was there before
        redraw_grid(1, 2);
        EXPECT_EQ(cell(c.col, c.row).c, '.');
        // A text glyph blanks the rest of its first row.
        for (int dx = 1; dx < c.width; dx++) {
            EXPECT_EQ(cell(c.col + dx, c.row).c, ' ');
            EXPECT_EQ(cell(c.col + dx, c.row).a, 1);
        }
    }
    // A tile fills its whole block with the continuation marker.
    use_bigtile = TRUE;
    use_zoom = TRUE;
    zoom_factor = 2;
    print_at_grid(char(0x85), 0x81, 1, 2);
    EXPECT_EQ(cell(21, 3).a, 0x81);
    for (int dy = 0; dy < 2; dy++)
        for (int dx = 0; dx < 4; dx++)
            if (dx || dy) {
                EXPECT_EQ(cell(21 + dx, 3 + dy).a, 255) << dx << "," << dy;
            }
    use_bigtile = use_zoom = FALSE;
    zoom_factor = 1;
}

TEST(RedrawGrid, OnlyGridsOnThePanel) {
    headless_session session;
    glyph_world world({
        ",,,,,,",
    });
    for (int x = 0; x < 6; x++)
        cave_grid[0][x].info |= CAVE_MARK;
    panel_at(0, 2, 1, 3);
    redraw_map();
    EXPECT_EQ(first_rows(term_text(Term), 2), "\n             ...");
    // A grid beside the panel is not drawn anywhere.
    Term_clear();
    redraw_grid(0, 1);
    redraw_grid(0, 5);
    EXPECT_EQ(first_rows(term_text(Term), 2), "\n");
}

TEST(ScaledMap, ShrinksTheLevelThePlayerWinning) {
    headless_session session;
    std::vector<std::string> rows(20, std::string(60, ','));
    rows[10][30] = '*';
    glyph_world world(rows);
    for (int y = 0; y < 20; y++)
        for (int x = 0; x < 60; x++)
            cave_grid[y][x].info |= CAVE_MARK;
    cave_set_feat(0, 0, FEAT_MORE); // stairs outrank the floor in their cell
    cave_grid[0][0].info |= CAVE_MARK;
    Term_set_size(10, 5);
    int cy = -1, cx = -1;
    draw_scaled_map(&cy, &cx);
    // Row 10 of 20 lands in cell row 10 * 4 / 19 = 2, column 30 of 60 in 30 * 9 / 59 = 4.
    EXPECT_EQ(cy, 2);
    EXPECT_EQ(cx, 4);
    EXPECT_EQ(term_text(Term), ">.........\n"
                               "..........\n"
                               "....@.....\n"
                               "..........\n"
                               "..........");
}

namespace {

void mark_every_grid() {
    for (int y = 0; y < cur_hgt; y++)
        for (int x = 0; x < cur_wid; x++)
            cave_grid[y][x].info |= CAVE_MARK;
}

} // namespace

// A staircase outranks the rock that shares its cell, also one into another dungeon: that one is drawn
// in its own colour, which the priorities once did not know, so it ranked as rock and the rock scanned
// first kept the cell.
TEST(ScaledMap, StaircasesKeepTheirCells) {
    headless_session session;
    for (s16 special : {0, 2}) {
        SCOPED_TRACE(testing::Message() << "special " << special);
        std::vector<std::string> rows(20, std::string(60, '#'));
        rows[1][1] = '>';
        rows[10][30] = '*';
        glyph_world world(rows);
        mark_every_grid();
        cave_grid[1][1].special = special;
        Term_set_size(10, 5);
        int cy = -1, cx = -1;
        draw_scaled_map(&cy, &cx);
        EXPECT_EQ(first_rows(term_text(Term), 1), ">#########");
    }
}

// A store's entrance shows its store's symbol, which ranked as nothing known: the building's walls scanned
// first kept the cell, so the shrunk town lost the numbers of its stores.
TEST(ScaledMap, AStoreEntranceKeepsItsCell) {
    headless_session session;
    std::vector<std::string> rows(20, std::string(60, '#'));
    rows[10][30] = '*';
    glyph_world world(rows);
    mark_every_grid();
    std::vector<store_info_type> stores(1);
    stores[0].d_attr = 1;
    stores[0].d_char = '1';
    store_info_type* saved = st_info;
    const u16 saved_count = max_st_idx;
    st_info = stores.data();
    max_st_idx = 1;
    cave_set_feat(1, 1, FEAT_SHOP);
    cave_grid[1][1].special = 0;
    Term_set_size(10, 5);
    int cy = -1, cx = -1;
    draw_scaled_map(&cy, &cx);
    st_info = saved;
    max_st_idx = saved_count;
    EXPECT_EQ(first_rows(term_text(Term), 1), "1#########");
}

// A level smaller than the terminal is drawn one grid to a cell: spread over the whole terminal it once
// left blank rows and columns between its grids.
TEST(ScaledMap, ALevelThatFitsIsDrawnOneGridToACell) {
    headless_session session;
    glyph_world world({
        "#####",
        "#*.>#",
        "#####",
    });
    mark_every_grid();
    Term_set_size(10, 5);
    int cy = -1, cx = -1;
    draw_scaled_map(&cy, &cx);
    EXPECT_EQ(cy, 1);
    EXPECT_EQ(cx, 1);
    EXPECT_EQ(term_text(Term), "#####\n#@.>#\n#####\n\n");
}

TEST(ScaledMap, TooNarrowATerminalDrawsNothing) {
    headless_session session;
    glyph_world world({
        "*,",
    });
    Term_set_size(2, 24);
    int cy = -1, cx = -1;
    draw_scaled_map(&cy, &cx);
    EXPECT_EQ(cy, 0);
    EXPECT_EQ(cx, 0);
    EXPECT_EQ(first_rows(term_text(Term), 1), "");
}

TEST(ScaledMap, PriorityOfAGlyph) {
    glyph_world world({
        ".",
    });
    EXPECT_EQ(grid_map_priority(1, '.'), 5);
    EXPECT_EQ(grid_map_priority(1, '>'), 25);
    EXPECT_EQ(grid_map_priority(2, ':'), 13);
    EXPECT_EQ(grid_map_priority(0, ' '), 2);
    EXPECT_EQ(grid_map_priority(3, 'Q'), 20); // unlisted
}
