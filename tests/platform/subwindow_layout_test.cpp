// The sub-windows on one shared screen: the layout rule as a table of terminal sizes and views, the
// size a window without room needs, and the resize path giving each terminal its region's size.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/term.h"
#include "interface/window_flags.h"
#include "platform/subwindow_layout.h"
#include "platform/term_windows.h"

namespace {

struct region_row {
    int w;
    layout_region region;
};

struct layout_case {
    const char* what;
    int cols, rows;
    std::vector<int> views;
    std::vector<region_row> regions; // every window with a region; the others have none
    std::vector<int> lacking;
    std::vector<std::pair<int, int>> wished = {}; // cols x rows of windows 1, 2, ... (80 x 24 otherwise)
};

std::string region_text(const layout_region& r) {
    if (!r.shown) return "none";
    return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.cols) + "x" +
           std::to_string(r.rows);
}

TEST(subwindow_layout, regions_by_terminal_size_and_views) {
    const layout_case cases[] = {
        {"no views: the map takes the whole terminal", 200, 50, {}, {{0, {true, 0, 0, 200, 50}}}, {}},
        {"one view: a column on the right",
         200,
         50,
         {1},
         {{0, {true, 0, 0, 119, 50}}, {1, {true, 120, 0, 80, 24}}},
         {}},
        {"three views: two stacked, the third below the map",
         200,
         50,
         {1, 2, 3},
         {{0, {true, 0, 0, 119, 25}},
          {1, {true, 120, 0, 80, 24}},
          {2, {true, 120, 25, 80, 24}},
          {3, {true, 0, 26, 80, 24}}},
         {}},
        {"a column narrower than 20 is not made: below the map",
         100,
         30,
         {1},
         {{0, {true, 0, 0, 100, 24}}, {1, {true, 0, 25, 80, 5}}},
         {}},
        {"no room beside nor below", 100, 29, {1}, {{0, {true, 0, 0, 100, 29}}}, {1}},
        {"the column as wide as its widest window",
         120,
         40,
         {1, 2},
         {{0, {true, 0, 0, 80, 40}}, {1, {true, 81, 0, 39, 10}}, {2, {true, 81, 11, 39, 12}}},
         {},
         {{30, 10}, {40, 12}}},
        {"a terminal below 80 x 24 keeps the main screen at 80 x 24",
         70,
         20,
         {2},
         {{0, {true, 0, 0, 80, 24}}},
         {2}},
    };
    for (const layout_case& c : cases) {
        SCOPED_TRACE(c.what);
        layout_wish wishes[TERM_WINDOWS_MAX];
        for (size_t i = 0; i < c.wished.size(); i++)
            wishes[i + 1].cols = c.wished[i].first, wishes[i + 1].rows = c.wished[i].second;
        for (int w : c.views)
            wishes[w].has_view = true;
        subwindow_layout l = subwindow_layout_compute(c.cols, c.rows, wishes);
        for (int w = 0; w < TERM_WINDOWS_MAX; w++) {
            SCOPED_TRACE(w);
            layout_region want;
            for (const region_row& r : c.regions)
                if (r.w == w) want = r.region;
            EXPECT_EQ(region_text(l.regions[w]), region_text(want));
            bool lacking = std::find(c.lacking.begin(), c.lacking.end(), w) != c.lacking.end();
            EXPECT_EQ(l.lacks_room[w], lacking);
        }
    }
}

TEST(subwindow_layout, the_size_a_window_without_room_needs) {
    layout_wish wishes[TERM_WINDOWS_MAX];
    wishes[1].has_view = true;
    int cols = 0, rows = 0;
    // One column more makes the column 20 wide; one row more would make the band: columns come first.
    ASSERT_TRUE(subwindow_layout_room(100, 29, wishes, 1, &cols, &rows));
    EXPECT_EQ(cols, 101);
    EXPECT_EQ(rows, 29);
    ASSERT_TRUE(subwindow_layout_room(70, 20, wishes, 1, &cols, &rows));
    EXPECT_EQ(cols, 80);
    EXPECT_EQ(rows, 30);
    // A window wishing more rows than any terminal has takes the rows there are.
    wishes[1].rows = 300;
    ASSERT_TRUE(subwindow_layout_room(80, 24, wishes, 1, &cols, &rows));
    EXPECT_EQ(cols, 80);
    EXPECT_EQ(rows, 30);
}

// A backend of one screen: it keeps the layouts it is given.
class one_screen_backend final : public platform_backend {
  public:
    std::vector<subwindow_layout> layouts;
    bool next_event(platform_event*, bool) override { return false; }
    s32 ticks_ms() override { return 0; }
    void sleep_ms(int) override {}
    bool shares_one_screen() const override { return true; }
    void set_layout(const subwindow_layout& l) override { layouts.push_back(l); }
};

struct one_screen : testing::Test {
    one_screen_backend backend;
    platform_backend* previous = nullptr;
    u32 saved[WINDOW_FLAG_WINDOWS];
    void SetUp() override {
        std::copy(window_flag, window_flag + WINDOW_FLAG_WINDOWS, saved);
        std::fill(window_flag, window_flag + WINDOW_FLAG_WINDOWS, 0u);
        previous = backend_install(&backend);
        init_windows();
    }
    void TearDown() override {
        Term = nullptr;
        for (window_record& w : window_records)
            term_destroy(&w.term);
        backend_install(previous);
        std::copy(saved, saved + WINDOW_FLAG_WINDOWS, window_flag);
    }
    void resize(int cols, int rows) {
        platform_event ev{};
        ev.kind = platform_event_kind::resize;
        ev.cols = cols, ev.rows = rows;
        term_windows_deliver(ev);
    }
};

// Each terminal takes its region's size; a change of views is followed once, a size change always.
TEST_F(one_screen, the_resize_path_gives_each_terminal_its_region) {
    resize(200, 50);
    EXPECT_EQ(term_windows[0]->width, 200);
    window_flag[2] = 0x40;
    Term_xtra(TERM_XTRA_REACT, 0);
    EXPECT_EQ(term_windows[0]->width, 119);
    EXPECT_EQ(term_windows[0]->height, 50);
    EXPECT_EQ(term_windows[2]->width, 80);
    EXPECT_EQ(term_windows[2]->height, 24);
    size_t layouts = backend.layouts.size();
    Term_xtra(TERM_XTRA_REACT, 0);
    EXPECT_EQ(backend.layouts.size(), layouts); // the views did not change

    resize(160, 50);
    EXPECT_EQ(term_windows[0]->width, 80);
    EXPECT_EQ(term_windows[2]->width, 79);
    EXPECT_TRUE(backend.layouts.back().regions[2].shown);

    int cols = 0, rows = 0;
    EXPECT_FALSE(window_room_needed(2, &cols, &rows));
    resize(90, 28);
    EXPECT_EQ(term_windows[0]->width, 90);
    EXPECT_EQ(term_windows[2]->width, 79); // not drawn, its terminal keeps its last size
    ASSERT_TRUE(window_room_needed(2, &cols, &rows));
    EXPECT_EQ(cols, 90);
    EXPECT_EQ(rows, 30);
}

} // namespace
