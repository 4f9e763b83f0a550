// The file viewer on small help files: the mark-up drawn, links followed and unwound, searching,
// the show text, "Goto Line" and "Goto File", and marks cut short by the line's end.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "foundation/colors.h"
#include "foundation/term.h"
#include "gamedata/file_paths.h"
#include "gamedata/options.h"
#include "interface/file_viewer.h"
#include "interface/help_markup.h"
#include "support/golden_picture.h"
#include "support/headless_session.h"
#include "support/key_script.h"
#include "support/shown_messages.h"
#include "support/temp_dir.h"

namespace {

// Every mark-up once: the link colours (light green, selected blue; the line takes no row, so the
// first row shows line 1), a colour line, an anchor, two links with
// hot keys, a colour text with an escaped bracket, hidden text and a pair line.
const char* const markup_file = "|||||Gb\n"
                                "#####RA red title\n"
                                "Plain text with a link to *****/aother.txt*2[the other link] here.\n"
                                "~~~~~1\n"
                                "A [[[[[ycolour \\] link] word and {{{{{hidden link}text.\n"
                                "&&&&&rRgGbB\n"
                                "Second *****/bother.txt*0[plain] link.\n"
                                "last line\n";

const char* const other_file = "Other line 0\n"
                               "~~~~~2\n"
                               "Other line 2, after the anchor\n";

struct file_viewer : testing::Test {
    headless_session session;
    temp_dir dir;
    std::string folder = dir.path + "/";
    char *saved_help = OSTVALE_DIR_HELP, *saved_info = OSTVALE_DIR_INFO, *saved_file = OSTVALE_DIR_FILE;

    void SetUp() override {
        OSTVALE_DIR_HELP = OSTVALE_DIR_INFO = OSTVALE_DIR_FILE = folder.data();
        dir.write("markup.txt", markup_file);
        dir.write("other.txt", other_file);
        std::string lines;
        for (int k = 0; k < 60; k++)
            lines += "row " + std::to_string(k) + (k == 41 ? " needle" : "") + "\n";
        dir.write("long.txt", lines);
        shown_start();
    }
    void TearDown() override {
        shown_stop();
        OSTVALE_DIR_HELP = saved_help, OSTVALE_DIR_INFO = saved_info, OSTVALE_DIR_FILE = saved_file;
    }
    // Shows the file with the keys; the headers drawn on the way, in order.
    std::vector<std::string> headers(const char* name, const std::string& keys, bool* result = nullptr,
                                     int line = 0) {
        session.take_calls();
        test_keys::type_each(session.backend, keys);
        bool kept = show_file(name, nullptr, line, 0);
        if (result) *result = kept;
        std::vector<std::string> found;
        for (const std::string& call : session.take_drawing()) {
            size_t at = call.find("Line ");
            if (at != std::string::npos && call.find('[') != std::string::npos)
                found.push_back(call.substr(at, call.find(']', at) - at));
        }
        return found;
    }
    byte attr_at(int x, int y) const { return session.backend.cell(0, x, y).attr; }
};

TEST_F(file_viewer, every_mark_up_on_screen) {
    headers("markup.txt", "{Escape}");
    std::string screen = screen_text(session.backend);
    check_golden_in("viewer", "markup_screen", screen);
    struct cell {
        const char* what;
        int x, y;
        byte attr;
    } cells[] = {
        {"colour line", 0, 2, TERM_L_RED},          {"plain text", 0, 3, TERM_WHITE},
        {"the selected link", 26, 3, TERM_BLUE},    {"after the link", 41, 3, TERM_WHITE},
        {"colour text", 2, 5, TERM_YELLOW},         {"after hidden text", 23, 5, TERM_WHITE},
        {"pair line, first pair", 0, 6, TERM_RED},  {"pair line, second pair", 1, 6, TERM_GREEN},
        {"an unselected link", 7, 7, TERM_L_GREEN},
    };
    for (const cell& c : cells) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(attr_at(c.x, c.y), c.attr);
    }
}

// The show text is highlighted in plain text, in links and in colour texts, never in hidden text.
TEST_F(file_viewer, the_show_text_is_highlighted_where_it_is_drawn) {
    headers("markup.txt", "=link{Return}{Escape}");
    EXPECT_EQ(screen_text(session.backend).find("hidden"), std::string::npos);
    struct cell {
        const char* what;
        int x, y;
    } cells[] = {{"plain", 18, 3}, {"in the link", 36, 3}, {"in the colour text", 11, 5}};
    for (const cell& c : cells) {
        SCOPED_TRACE(c.what);
        for (int k = 0; k < 4; k++)
            EXPECT_EQ(attr_at(c.x + k, c.y), TERM_YELLOW) << k;
    }
    EXPECT_EQ(attr_at(25, 5), TERM_WHITE); // where the hidden "link" would have been
}

TEST_F(file_viewer, searching_goto_line_and_paging) {
    byte saved_bell = ring_bell;
    ring_bell = TRUE;
    int beeps = session.backend.beeps();
    std::vector<std::string> seen =
        headers("long.txt", "/needle{Return}/nowhere{Return}#-7{Return}#33{Return} -{Escape}");
    ring_bell = saved_bell;
    std::vector<std::string> want = {"Line 0/60",  "Line 41/60", "Line 41/60", "Line 0/60",
                                     "Line 33/60", "Line 53/60", "Line 33/60"};
    EXPECT_EQ(seen, want);
    EXPECT_EQ(session.backend.beeps(), beeps + 1); // the search that found nothing
    EXPECT_EQ(first_rows(screen_text(session.backend), 3)
                  .substr(first_rows(screen_text(session.backend), 2).size()),
              "\nrow 33");
}

// Starting at an anchor opens on the line after it; a missing anchor on the first line.
TEST_F(file_viewer, starting_at_an_anchor) {
    EXPECT_EQ(headers("other.txt", "{Escape}", nullptr, -2).front(), "Line 2/3");
    EXPECT_EQ(headers("other.txt", "{Escape}", nullptr, -9).front(), "Line 0/3");
    EXPECT_NE(screen_text(session.backend).find("[Press ESC to exit.]"), std::string::npos);
}

// ESC in a viewer opened by a link unwinds every viewer; '?' goes back one.
TEST_F(file_viewer, nested_viewers_unwind_on_escape_and_step_back_on_question_mark) {
    struct row {
        const char* keys;
        bool result;
        std::vector<std::string> headers;
    } rows[] = {
        {"{Return}{Escape}", false, {"Line 1/8", "Line 2/3"}},
        {"{Return}??", true, {"Line 1/8", "Line 2/3", "Line 1/8"}},
        {"6{Return}{Backspace}{Escape}", false, {"Line 1/8", "Line 1/8", "Line 0/3", "Line 1/8"}},
        {"b{Escape}{Escape}", false, {"Line 1/8", "Line 0/3", "Line 1/8"}},
        {"%other.txt{Return}{Escape}", false, {"Line 1/8", "Line 0/3"}},
    };
    for (const row& c : rows) {
        SCOPED_TRACE(c.keys);
        bool result = !c.result;
        EXPECT_EQ(headers("markup.txt", c.keys, &result), c.headers);
        EXPECT_EQ(result, c.result);
    }
}

// "Goto File" to a name that is not there, or to something that is no plain file, says so and stays.
TEST_F(file_viewer, goto_file_that_cannot_be_opened_stays) {
    ASSERT_EQ(mkfifo(dir.file("pipe.txt").c_str(), 0600), 0);
    bool result = false;
    std::vector<std::string> seen = headers("other.txt", "%missing.txt{Return}%pipe.txt{Return}?", &result);
    EXPECT_TRUE(result);
    EXPECT_EQ(seen.size(), 3u);
    std::vector<std::string> said = shown();
    ASSERT_EQ(said.size(), 2u);
    EXPECT_EQ(said[0], "Cannot open 'missing.txt'.");
    EXPECT_EQ(said[1], "Cannot open 'pipe.txt'.");
    EXPECT_TRUE(show_file("nothing.txt", nullptr, 0, 0));
}

// "Goto File" and links opened any file by a path leaving the help folders: the machine's passwd file
// showed in help.
TEST_F(file_viewer, goto_file_and_links_open_only_files_of_the_help_folders) {
    temp_dir outside;
    outside.write("secret.txt", "secret line\n");
    dir.write("sub/inner.txt", "inner line\n");
    const std::string up = "../" + outside.path.substr(outside.path.rfind('/') + 1) + "/secret.txt";
    struct row {
        std::string name;
        bool opens;
    };
    const row rows[] = {
        {up, false},
        {outside.path + "/secret.txt", false},
        {"sub/../" + up, false},
        {"~/secret.txt", false},
        {"sub/inner.txt", true},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        shown_clear();
        std::vector<std::string> seen =
            headers("other.txt", "%" + r.name + (r.opens ? "{Return}??" : "{Return}?"));
        EXPECT_EQ(seen.size(), r.opens ? 3u : 2u);
        std::vector<std::string> said = shown();
        if (r.opens) {
            EXPECT_TRUE(said.empty());
        } else {
            ASSERT_EQ(said.size(), 1u);
            EXPECT_EQ(said[0], "'" + r.name + "' is not a file of the help folders.");
        }
    }
    dir.write("linker.txt", "A link *****/a" + up + "*0[out] here.\n");
    shown_clear();
    std::vector<std::string> seen = headers("linker.txt", "{Return}?");
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_EQ(shown(), (std::vector<std::string>{"Cannot open '" + up + "'."}));
}

// A link to a file that is not there wrote its message over the viewer's caption, leaving the
// caption's end ("e-more-', Line 1/17]") beside it.
TEST_F(file_viewer, a_file_that_cannot_be_opened_clears_the_caption_first) {
    Term_putstr(0, 0, -1, TERM_WHITE, "[Vyre 0.1.0, Help file 'help.hlp', Line 1/17]");
    EXPECT_TRUE(show_file("nothing.txt", nullptr, 0, 0));
    Term_refresh();
    const std::string screen = screen_text(session.backend);
    EXPECT_EQ(screen.find("Line 1/17"), std::string::npos) << screen;
}

// Link keys in a file without links touch nothing; a one-row page still moves.
TEST_F(file_viewer, a_file_without_links_and_a_tiny_terminal) {
    bool result = false;
    EXPECT_EQ(headers("long.txt", "{Return}46{Tab}?", &result).size(), 5u);
    EXPECT_TRUE(result);
    Term_set_size(80, 3);
    std::vector<std::string> seen = headers("long.txt", "  -{Escape}");
    Term_set_size(80, 24);
    EXPECT_EQ(seen, (std::vector<std::string>{"Line 0/60", "Line 1/60", "Line 2/60", "Line 1/60"}));
}

// Marks cut by the line's end stop there, and numbers stay in the int range.
TEST_F(file_viewer, marks_cut_short_stay_within_the_line) {
    struct row {
        const char* line;
        const char* shown;
    } rows[] = {
        {"#####", ""},
        {"#####R", ""},
        {"*****/", "*****/"},
        {"*****file", "*****file"},
        {"*****file*12", "*****file*12"},
        {"go *****f*1[abc", "go abc"},
        {"*****f*1[ab\\", "ab"},
        {"[[[[[", "[[[[["},
        {"[[[[[r", ""},
        {"[[[[[rtext\\", "text"},
        {"{{{{{never closed", ""},
        {"&&&&&rRg", "R"},
        {"|||||", ""},
        {"~~~~~", ""},
    };
    for (const row& c : rows) {
        SCOPED_TRACE(c.line);
        std::string text;
        for (const markup_cell& cell : markup_line_cells(c.line, {TERM_ORANGE, TERM_YELLOW, -1, ""}))
            text += cell.ch;
        EXPECT_EQ(text, c.shown);
    }
    EXPECT_EQ(markup_number("9999999999999999999"), INT_MAX);
    EXPECT_EQ(markup_number("12x"), 12);
    std::vector<markup_link> links =
        markup_line_links("*****/kname_longer_than_thirty_one_characters_x*99999999999999999999[t]");
    ASSERT_EQ(links.size(), 1u);
    EXPECT_EQ(std::string(links[0].file).size(), size_t(MARKUP_LINK_NAME_MAX));
    EXPECT_EQ(links[0].anchor, INT_MAX);
    EXPECT_EQ(links[0].key, 'k');
}

} // namespace
