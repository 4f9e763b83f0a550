// The screen dumps (help mark-up shown again by the viewer, a well-formed XHTML page) and help files
// converted to HTML with their links followed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "foundation/colors.h"
#include "foundation/script_host.h"
#include "foundation/term.h"
#include "gamedata/file_paths.h"
#include "interface/file_viewer.h"
#include "interface/help_html.h"
#include "interface/screen_dump_files.h"
#include "support/golden_picture.h"
#include "support/headless_session.h"
#include "support/key_script.h"
#include "support/temp_dir.h"

namespace {

// A fixed picture is drawn in three rows, dumped to a file of a scratch folder and read back, once
// as help mark-up and once as XHTML. The mark-up goes through the viewer again and its cells are
// compared, while the XHTML page is handed to xmllint. The help tests build on the same fixture:
// they write small help files into the folder, convert them and look at the pages and links that
// come out. User and help folder are the same directory here, which is why the viewer finds a dump
// by its bare name.
std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

size_t count_of(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        n++;
    return n;
}

// Points the user and help folders at a scratch directory and replaces the first sixteen colours
// with computed ones. Both are globals, so TearDown puts them back. The folder is a copy of the
// path because the globals need a writable char pointer.
struct screen_dump : testing::Test {
    headless_session session;
    temp_dir dir;
    std::string folder = dir.path;
    char *saved_user = OSTVALE_DIR_USER, *saved_help = OSTVALE_DIR_HELP;
    byte saved_colours[COLOR_TABLE_SIZE][4];

    void SetUp() override {
        OSTVALE_DIR_USER = OSTVALE_DIR_HELP = folder.data();
        std::memcpy(saved_colours, color_table, sizeof(saved_colours));
        // Colour i is red 16 x i, green 255 - i and blue i, so each one is distinct and can be
        // worked out by hand. Yellow, colour 11, is 176, 244 and 11, which is the #B0F40B looked
        // for below.
        for (int i = 0; i < 16; i++) {
            color_table[i][1] = byte(i * 16);
            color_table[i][2] = byte(255 - i);
            color_table[i][3] = byte(i);
        }
        session.backend.set_script_end(headless_script_end::fail);
    }
    void TearDown() override {
        OSTVALE_DIR_USER = saved_user, OSTVALE_DIR_HELP = saved_help;
        std::memcpy(color_table, saved_colours, sizeof(saved_colours));
    }
    // Three colours on a row, the characters the page must escape, and control characters.
    void draw_fixture() {
        Term_clear();
        Term_putstr(0, 0, -1, TERM_WHITE, "Fish & <chips>");
        // The three words touch each other without a blank, at columns 0, 3 and 8, so the colour
        // has to change between neighbouring cells.
        Term_putstr(0, 1, -1, TERM_RED, "red");
        Term_putstr(3, 1, -1, TERM_L_GREEN, "green");
        Term_putstr(8, 1, -1, TERM_RED, "red");
        Term_putstr(2, 3, -1, TERM_YELLOW, "one colour throughout");
        Term_putch(0, 5, TERM_WHITE, '\x01');
        Term_putch(1, 5, TERM_WHITE, '\x7f');
        Term_putch(2, 5, TERM_WHITE, 'z');
        Term_refresh();
    }
};

} // namespace

TEST_F(screen_dump, the_mark_up_dump_shown_again_reproduces_the_screen) {
    draw_fixture();
    std::string before = term_text(Term);
    ASSERT_TRUE(screen_dump_helpfile("shot.txt", nullptr, 0));
    std::string dump = read_file(dir.file("shot.txt"));
    // Five '&' open the coloured line, then each character has its colour letter in front, 'w' for
    // white. For the 14 characters of "Fish & <chips>" that makes 5 + 2 x 14 = 33.
    EXPECT_EQ(dump.substr(0, 33), "&&&&&wFwiwswhw w&w w<wcwhwiwpwsw>");
    EXPECT_EQ(dump.find('\x01'), std::string::npos) << "control characters are blanks";

    // The viewer waits for a key, so the Escape that leaves it is queued before the file is shown.
    test_keys::type_each(session.backend, "{Escape}");
    show_file("shot.txt", nullptr, 0, 0);
    std::string shown = screen_text(session.backend);
    check_golden_in("viewer", "screen_dump_shown", shown);
    // The viewer shows the file from row 2: each cell in the colour it had.
    EXPECT_EQ(session.backend.cell(0, 0, 3).attr, TERM_RED);
    EXPECT_EQ(session.backend.cell(0, 3, 3).attr, TERM_L_GREEN);
    EXPECT_EQ(session.backend.cell(0, 8, 3).attr, TERM_RED);
    // Everything moves down by two rows: the yellow text drawn on row 3 stands on row 5, and the
    // red and green of row 1 on row 3.
    EXPECT_EQ(session.backend.cell(0, 2, 5).attr, TERM_YELLOW);
}

TEST_F(screen_dump, the_xhtml_dump_is_well_formed_and_changes_colour_only_where_it_changes) {
    draw_fixture();
    ASSERT_TRUE(screen_dump_xhtml("shot.htm", nullptr, 0));
    std::string page = read_file(dir.file("shot.htm"));
    EXPECT_NE(page.find("Fish &amp; &lt;chips&gt;"), std::string::npos) << page;
    EXPECT_NE(page.find("<title>shot.htm</title>"), std::string::npos);
    EXPECT_EQ(page.find('\x01'), std::string::npos);
    EXPECT_EQ(page.find('\x7f'), std::string::npos);
    // White, red, light green, red, the blank rest of the row in the colour the terminal clears with,
    // white on the next rows, then yellow and back: one span per change.
    std::string yellow = "<span style=\"color: #B0F40B\">";
    // One span for the whole yellow text shows that the colour is not opened again for each
    // character.
    EXPECT_EQ(count_of(page, yellow), 1u);
    EXPECT_NE(page.find(yellow + "one colour throughout</span>"), std::string::npos) << page;
    // A missing xmllint fails the test here, so that it is not mistaken for a badly formed page in
    // the next check.
    ASSERT_EQ(std::system("command -v xmllint >/dev/null"), 0) << "scripts/setup.sh installs libxml2-utils";
    EXPECT_EQ(std::system(("xmllint --noout --nonet '" + dir.file("shot.htm") + "'").c_str()), 0) << page;
}

// A dump stays a file of the user folder and is reported when it cannot be written.
TEST_F(screen_dump, names_leading_out_of_the_user_folder_and_failed_writes_are_refused) {
    draw_fixture();
    for (const char* name : {"../out.htm", "sub/out.htm", "back\\slash.htm", "..", ""}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(screen_dump_xhtml(name, nullptr, 0));
        EXPECT_FALSE(screen_dump_helpfile(name, nullptr, 0));
    }
    // The return value alone would not show a file written before the refusal, so the parent
    // folder is looked at too.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(folder).parent_path() / "out.htm"));
    // The name is fine this time, but the folder does not exist, so it is the writing that fails.
    std::string missing = folder + "/no such folder";
    OSTVALE_DIR_USER = missing.data();
    EXPECT_FALSE(screen_dump_xhtml("shot.htm", nullptr, 0));
    OSTVALE_DIR_USER = folder.data();
}

struct help_html : screen_dump {
    void SetUp() override {
        screen_dump::SetUp();
        script_host_open();
        // These settings shape the links: one to sub/x.txt comes out as pre/sub/x.html?s. The
        // extension is also that of the written page, while prefix and suffix stay out of its file
        // name.
        dir.write("def.aux", "file_ext = 'html' link_prefix = 'pre/' link_suffix = '?s'\n");
        dir.write("head.txt", "<html><title>%t %t</title>\n");
        dir.write("foot.txt", "</html>\n");
    }
};

TEST_F(help_html, every_mark_up_is_converted) {
    dir.write("page.txt", "|||||Gb\n"
                          "#####RA red *****/aother.txt*2[link] title\n"
                          "~~~~~3\n"
                          "&&&&&rRrEgGrR\n"
                          "A [[[[[ycolour \\] text] and {{{{{hidden} & <b>.\n"
                          "No dot: *****plain*0[x\\]y] end.\n");
    EXPECT_TRUE(help_file_to_html("head.txt", "foot.txt", "page", "txt", true, false));
    check_golden_in("viewer", "help_page_html", read_file(dir.file("page.html")));
    // The first call has already written page.html. Without the overwrite flag the second must
    // leave it and report false.
    EXPECT_FALSE(help_file_to_html("head.txt", "foot.txt", "page", "txt", false, false))
        << "kept without overwrite";
    EXPECT_FALSE(std::filesystem::exists(dir.file("other.html"))) << "no recursion asked for";
}

TEST_F(help_html, recursion_converts_each_linked_file_once) {
    // The three files link to each other in circles, and a.txt also to itself, so following the
    // links ends only if converted pages are remembered.
    dir.write("a.txt", "to *****b.txt*0[b] and *****c.txt*1[c] and *****a.txt*0[itself]\n");
    dir.write("b.txt", "back to *****a.txt*0[a], on to *****c.txt*0[c]\n");
    dir.write("c.txt", "to *****b.txt*0[b] and out of the folder *****sub/x.txt*0[x]\n");
    dir.write("sub/x.txt", "never converted\n");
    EXPECT_TRUE(help_file_to_html("head.txt", "foot.txt", "a", "txt", true, true));
    for (const char* page : {"a.html", "b.html", "c.html"}) {
        SCOPED_TRACE(page);
        std::string html = read_file(dir.file(page));
        EXPECT_EQ(html.rfind("<html>", 0), 0u);
        // A page begins with the head file, so a second conversion added to the same file would
        // show as a second <html>.
        EXPECT_EQ(count_of(html, "<html>"), 1u);
    }
    EXPECT_NE(read_file(dir.file("c.html")).find("<A HREF=\"pre/sub/x.html?s\">x</A>"), std::string::npos);
    // The link into the subfolder is written into the page but not followed, although the file is
    // there to be converted.
    EXPECT_FALSE(std::filesystem::exists(dir.file("sub/x.html")));
}

TEST_F(help_html, the_sample_help_converts_whole) {
    // The sample files are copied so that the pages land in the scratch folder and not beside the
    // sources. Existing files are overwritten, so a sample file replaces one that SetUp wrote
    // under the same name.
    for (const auto& e : std::filesystem::directory_iterator(VYRE_SOURCE_LIB_DIR "/help"))
        std::filesystem::copy(e.path(), dir.file(e.path().filename().string()),
                              std::filesystem::copy_options::overwrite_existing);
    // Only "help" is named, so the other four pages exist only if the links were followed.
    EXPECT_TRUE(help_file_to_html("html_head.txt", "html_foot.txt", "help", "hlp", true, true));
    for (const char* page : {"help.html", "playing.html", "commands.html", "options.html", "world.html"}) {
        SCOPED_TRACE(page);
        std::string html = read_file(dir.file(page));
        // This closing text comes from the foot file, so finding it shows that the page was
        // written to its end.
        EXPECT_NE(html.find("</PRE></BODY></HTML>"), std::string::npos);
    }
    std::string index = read_file(dir.file("help.html"));
    EXPECT_NE(index.find("<A HREF=\"commands.html#2\">Moving and running</A>"), std::string::npos) << index;
    EXPECT_NE(index.find("<TITLE>help</TITLE>"), std::string::npos);
}
