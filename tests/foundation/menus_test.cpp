// The lettered chooser and the framed boxes, compared as screen text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/colors.h"
#include "foundation/menus.h"
#include "foundation/screen_save.h"
#include "foundation/screen_text.h"
#include "foundation/term.h"
#include "gamedata/options.h"
#include "support/headless_session.h"
#include "support/input_state.h"
#include "support/key_script.h"

namespace {

// Runs the letter menu, the boxes and the prompt on scripted keys and compares the result as text.
// Tests queue their keys before the call that waits for them, then read one of two pictures: the
// terminal's own contents, which show what the call left behind, or the backend's screen, which
// still holds what was displayed while the last key was awaited. The menu must leave the first as
// it found it, while the boxes stay on it after returning.
class menus : public ::testing::Test {
  protected:
    headless_session session;
    std::vector<std::string> names;
    std::vector<const char*> choices;

    void SetUp() override {
        input_state_reset();
        ring_bell = TRUE;
        session.backend.set_script_end(headless_script_end::fail);
        // Forty-five choices make pages of twenty, twenty and five, so the last page is short.
        for (int i = 0; i < 45; i++)
            names.push_back("choice " + std::to_string(i));
        // A separate pass, because growing names can move its strings and would leave earlier
        // pointers dangling.
        for (const std::string& n : names)
            choices.push_back(n.c_str());
    }
    void TearDown() override { input_state_reset(); }
    void keys(const std::string& script) { test_keys::type_each(session.backend, script); }
    std::string now(int rows) { return first_rows(term_text(session.term()), rows); }
    std::string shown(int rows) { return first_rows(screen_text(session.backend), rows); }
    int menu() { return paged_letter_menu("Pick one", choices.data(), int(choices.size())); }
};

} // namespace

// The result is the index of the page's first choice plus the letter's: + then c is 20 + 2 = 22.
// On the last page f would be 40 + 5 = 45, one past the end, so it rings and the menu waits on
// until Escape returns -1.
TEST_F(menus, paged_letter_menu_pages_and_selects) {
    struct row {
        const char* script;
        int chosen;
        int bells;
    } rows[] = {
        {"c", 2, 0},
        {"C", 2, 0},
        {"+c", 22, 0},
        {"++c", 42, 0},
        {"+++a", 40, 0}, // no fourth page
        {"+--b", 1, 0},  // from the first page "-" stays there
        {"+y", 44, 0},   // letters past the page's twenty still select below n
        {"++f{Escape}", -1, 1},
        {"1{Escape}", -1, 1},
        {"{Escape}", -1, 0},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.script);
        keys(r.script);
        int before = session.backend.beeps();
        EXPECT_EQ(menu(), r.chosen);
        EXPECT_EQ(session.backend.beeps() - before, r.bells);
        EXPECT_EQ(full_screen_active, 0);
        EXPECT_EQ(session.backend.script_groups_left(), 0u);
    }
}

TEST_F(menus, paged_letter_menu_shows_a_page_over_the_screen_and_puts_it_back) {
    for (int y = 0; y < 24; y++)
        put_str_white("map map map map map map", y, 0);
    std::string before = now(24);
    keys("+{Escape}");
    menu();
    std::string page = shown(24);
    EXPECT_EQ(first_rows(page, 3), "Pick one\na) choice 20\nb) choice 21");
    // The title and twenty choices fill rows 0 to 20, so rows 21 to 23 still show the map.
    EXPECT_EQ(page.substr(page.find("t) choice 39")), "t) choice 39\nmap map map map map map\n"
                                                      "map map map map map map\nmap map map map map map");
    EXPECT_EQ(now(24), before);
}

// Regression: the menu once saved the screen into the terminal's one save slot, so opened inside a
// full-screen view it overwrote the screen that view's screen_load puts back.
TEST_F(menus, paged_letter_menu_inside_a_full_screen_view_keeps_the_outer_screen) {
    put_str_white("the map", 0, 0);
    screen_save();
    Term_clear();
    put_str_white("the full-screen view", 0, 0);
    keys("a");
    EXPECT_EQ(menu(), 0);
    EXPECT_EQ(now(1), "the full-screen view");
    EXPECT_EQ(full_screen_active, 1);
    screen_load();
    EXPECT_EQ(now(1), "the map");
    EXPECT_EQ(full_screen_active, 0);
}

// The last two arguments are distances to the far corner, not cell counts: 3 and 6 from row 1,
// column 2 put it at row 4, column 8.
TEST_F(menus, draw_frame_box_golden) {
    draw_frame_box(1, 2, 3, 6);
    EXPECT_EQ(now(6), "\n"
                      "  /-----\\\n"
                      "  |     |\n"
                      "  |     |\n"
                      "  \\-----/\n");
    EXPECT_EQ(session.term()->current->attrs[1][2], TERM_L_BLUE);
    EXPECT_EQ(session.term()->current->attrs[2][4], TERM_L_BLUE) << "the blanked inside";
}

TEST_F(menus, show_list_box_golden) {
    const char* list[] = {"one", "two", "three", "four", "five"};
    EXPECT_EQ(show_list_box(0, 0, 4, 12, "Pick", list, 5, 1, 2, TERM_YELLOW), 3);
    EXPECT_EQ(now(5), "/---Pick----\\\n"
                      "|two        |\n"
                      "|three      |\n"
                      "|four       |\n"
                      "\\-----------/");
    EXPECT_EQ(session.term()->current->attrs[0][4], TERM_L_BLUE);
    // The list starts with entry 1 on row 1, just below the frame, so the marked entry 2 is on row
    // 2.
    EXPECT_EQ(session.term()->current->attrs[2][1], TERM_YELLOW) << "the marked entry";
    EXPECT_EQ(session.term()->current->attrs[1][1], TERM_WHITE);

    EXPECT_EQ(show_list_box(0, 0, 4, 12, "Pick", list, 5, 3, 2, TERM_YELLOW), 1) << "the list runs out";
    EXPECT_EQ(now(5), "/---Pick----\\\n"
                      "|four       |\n"
                      "|five       |\n"
                      "|           |\n"
                      "\\-----------/");
}

// Ten cells of text plus the frame make the box twelve columns wide, from 35 to 46 around column
// 40. Row 5 holds the title and row 6 the field.
TEST_F(menus, ask_in_box_golden) {
    char buffer[11] = "Bob";
    keys("Al{Return}");
    EXPECT_TRUE(ask_in_box("Name", 5, 40, buffer, 10));
    EXPECT_STREQ(buffer, "Al");
    std::string box = now(8).substr(now(8).find('/') - 35);
    EXPECT_EQ(box, "                                   /----------\\\n"
                   "                                   |  Name    |\n"
                   "                                   |Al        |\n"
                   "                                   \\----------/");
    keys("{Escape}");
    EXPECT_FALSE(ask_in_box("Name", 5, 40, buffer, 10));
    EXPECT_STREQ(buffer, "");
}

// With -1 for row and column the box is centred on the 80 by 24 screen, its text on row 12. Given
// 3 and 10, the text starts there and the frame lies one cell outside it.
TEST_F(menus, show_message_box_golden) {
    keys("q");
    EXPECT_EQ(show_message_box("Hello", -1, -1), 'q');
    std::string screen = now(14);
    EXPECT_EQ(screen.substr(screen.find('/') - 37), "                                     /-----\\\n"
                                                    "                                     |Hello|\n"
                                                    "                                     \\-----/");
    keys("x");
    Term_clear();
    EXPECT_EQ(show_message_box("Hi", 3, 10), 'x');
    EXPECT_EQ(now(5), "\n\n         /--\\\n         |Hi|\n         \\--/");
}
