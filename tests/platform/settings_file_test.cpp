// The settings file: the profile rules of reading and writing, and the front end's keys with their
// defaults, bounds and order.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>

#include "foundation/exits.h"

#include "platform/display.h"
#include "platform/irc_settings.h"
#include "platform/profile_file.h"
#include "platform/settings.h"
#include "platform/term_windows.h"
#include "support/headless_session.h"
#include "support/temp_dir.h"

namespace {

TEST(profile_file, reads_by_the_profile_rules) {
    profile_file p;
    p.load_text("; a comment\n[Ostvale]\n  Graphics = 2 \nGRAPHICS=3\nName=  two words \nSigned=-12x\n"
                "Letters=abc\n[term-0]\nNumCols=90\n[Term-0]\nNumCols=70\n");
    struct read_case {
        const char* section;
        const char* key;
        s32 number;
        const char* text;
    } cases[] = {
        {"Ostvale", "Graphics", 2, "2"},     // trimmed; the first of two keys counts
        {"OSTVALE", "graphics", 2, "2"},     // names match without regard to case
        {"Ostvale", "Name", 0, "two words"}, // a value starting with no number reads as 0
        {"Ostvale", "Signed", -12, "-12x"},  // the leading number, sign included
        {"Ostvale", "Letters", 0, "abc"},
        {"Term-0", "NumCols", 90, "90"},       // the first section of that name counts
        {"Ostvale", "Missing", 77, "default"}, // absent: the default
        {"Nowhere", "Graphics", 77, "default"},
        {"Ostvale", "; a comment", 77, "default"}, // a comment is no key
    };
    for (const read_case& c : cases) {
        SCOPED_TRACE(std::string(c.section) + "/" + c.key);
        EXPECT_EQ(p.get_int(c.section, c.key, 77), c.number);
        EXPECT_EQ(p.get_string(c.section, c.key, "default"), c.text);
    }
}

TEST(profile_file, a_write_keeps_every_other_line) {
    profile_file p;
    p.load_text("; kept\n[Ostvale]\nGraphics=1\nUnknown=yes\n\n[Term-1]\n; also kept\nVisible=0\n");
    p.set("OSTVALE", "graphics", "2"); // in place, in the name the writer gives
    p.set("Ostvale", "Sound", "1");    // added at the end of its section, before the blank line
    p.set("Term-2", "Visible", "1");   // a new section at the end
    EXPECT_EQ(p.text(),
              "; kept\n[Ostvale]\ngraphics=2\nUnknown=yes\nSound=1\n\n[Term-1]\n; also kept\nVisible=0\n\n"
              "[Term-2]\nVisible=1\n");
    p.add_section_first("Term-1");
    p.add_section_first("Fresh");
    EXPECT_EQ(p.sections(), (std::vector<std::string>{"Fresh", "Ostvale", "Term-1", "Term-2"}));
}

// The sections are found through an index of their first headers, which lines put in before them move.
TEST(profile_file, lookups_hold_after_lines_are_added) {
    profile_file p;
    p.load_text("[b]\nk=1\n[B]\nk=2\n[c]\nk=3\n");
    p.add_section_first("a");
    p.set("b", "n", "4");
    p.set("d", "k", "5");
    p.set("a", "k", "6");
    p.add_section_first("c"); // there already: nothing moves
    struct lookup_case {
        const char* section;
        const char* key;
        const char* value;
    } cases[] = {
        {"B", "k", "1"}, // still the first of the two
        {"b", "n", "4"}, {"c", "k", "3"}, {"D", "k", "5"}, {"a", "k", "6"}, {"e", "k", "none"},
    };
    for (const lookup_case& c : cases) {
        SCOPED_TRACE(std::string(c.section) + "/" + c.key);
        EXPECT_EQ(p.get_string(c.section, c.key, "none"), c.value);
    }
    EXPECT_EQ(p.text(), "[a]\nk=6\n\n[b]\nk=1\nn=4\n[B]\nk=2\n[c]\nk=3\n\n[d]\nk=5\n");
}

// A settings file written and read by the front end, with the window records' built-in values under it.
struct settings_world {
    temp_dir dir;
    settings_world(const std::string& text) {
        ini_file = dir.write("vyre.ini", text);
        settings_manage_all = true;
    }
    ~settings_world() {
        ini_file.clear();
        settings_manage_all = true;
        graphics_requested = 0;
        sound_requested = FALSE;
        gamma_value = 0;
    }
    std::string written() {
        profile_file p;
        p.load(ini_file.c_str());
        return p.text();
    }
};

TEST(settings_file, keys_defaults_and_bounds) {
    settings_world world("[Ostvale]\nGraphics=9\nBigtile=1\nZoom=3\nSound=1\nGammaVal=70000\n"
                         "[Term-0]\nVisible=0\nNumCols=40\nNumRows=300\nFont=c:\\fonts\\courier.fon\n"
                         "[Term-1]\nVisible=1\nNumCols=0\nNumRows=-5\nFont=10x20.fon\nPerfect=1\nBizarre=7\n"
                         "PositionX=-40\nPositionY=99999\n"
                         "[Term-2]\nFont=5X8.FON\nTileWid=0\nTileHgt=1000\n");
    headless_session session;
    EXPECT_EQ(graphics_requested, 3); // held to the modes there are
    EXPECT_TRUE(bigtile_requested && use_bigtile);
    EXPECT_TRUE(use_zoom); // any value but 1 zooms
    EXPECT_EQ(zoom_factor, 2);
    EXPECT_TRUE(sound_requested);
    EXPECT_EQ(gamma_value, 65535); // held to 16 bits
    struct window_case {
        int w;
        u32 cols, rows;
        byte visible, perfect, bizarre;
        const char* font;
        u32 tile_wid, tile_hgt;
        s32 pos_x, pos_y;
    } cases[] = {
        // The main window is always shown, at least 80 x 24; a font name without numbers gives tiles of
        // 1 x 1 rather than 0 x 0, which no size computation could divide by.
        {0, 80, 255, TRUE, FALSE, FALSE, "COURIER.FON", 1, 1, 210, 140},
        {1, 1, 1, TRUE, TRUE, TRUE, "10X20.FON", 10, 20, -40, 32767},
        {2, 80, 24, FALSE, FALSE, FALSE, "5X8.FON", 1, SETTINGS_TILE_MAX, 150, 100},
        // No section: the built-in values.
        {3, 80, 24, FALSE, FALSE, FALSE, "8X13.FON", 8, 13, 120, 80},
    };
    for (const window_case& c : cases) {
        SCOPED_TRACE(c.w);
        const window_record& w = window_records[c.w];
        EXPECT_EQ(w.cols, c.cols);
        EXPECT_EQ(w.rows, c.rows);
        EXPECT_EQ(w.visible, c.visible);
        EXPECT_EQ(w.perfect, c.perfect);
        EXPECT_EQ(w.bizarre, c.bizarre);
        EXPECT_STREQ(w.font_wanted, c.font);
        EXPECT_EQ(w.tile_wid, c.tile_wid);
        EXPECT_EQ(w.tile_hgt, c.tile_hgt);
        EXPECT_EQ(w.pos_x, c.pos_x);
        EXPECT_EQ(w.pos_y, c.pos_y);
    }
}

// The chat client's server comes from the global section; a port outside 1..65535 keeps the one before,
// and the keys are never written back.
TEST(settings_file, the_chat_server_is_read_from_the_global_section) {
    const irc_server_settings before = irc_settings();
    {
        settings_world world("[Ostvale]\nIRCServer=127.0.0.1\nIRCPort=7000\nIRCChannel=#sample\n");
        load_settings();
        EXPECT_STREQ(irc_settings().host, "127.0.0.1");
        EXPECT_EQ(irc_settings().port, 7000);
        EXPECT_STREQ(irc_settings().channel, "#sample");
    }
    {
        settings_world world("[Ostvale]\nIRCPort=70000\n");
        load_settings();
        EXPECT_EQ(irc_settings().port, 7000);
        EXPECT_STREQ(irc_settings().host, "127.0.0.1");
        save_settings();
        EXPECT_EQ(world.written().find("IRCServer"), std::string::npos);
    }
    irc_settings_set(before.host, before.port, before.channel);
}

TEST(settings_file, the_global_section_is_written_first_and_every_other_line_kept) {
    settings_world world("; my settings\n[Term-0]\nNumCols=100\nMyOwnKey=1\n");
    headless_session session;
    window_records[0].tile_wid = 9;
    EXPECT_TRUE(save_settings());
    std::string text = world.written();
    EXPECT_EQ(text.find("[Ostvale]\n"), 0u) << text;
    EXPECT_NE(text.find("; my settings\n"), std::string::npos);
    EXPECT_NE(text.find("MyOwnKey=1\n"), std::string::npos);
    EXPECT_NE(text.find("NumCols=100\n"), std::string::npos);
    EXPECT_NE(text.find("TileWid=9\n"), std::string::npos);
    EXPECT_NE(text.find("Zoom=1\n"), std::string::npos);
    profile_file p;
    p.load(ini_file.c_str());
    std::vector<std::string> want = {"Ostvale"};
    for (int i = 0; i < TERM_WINDOWS_MAX; i++)
        want.push_back("Term-" + std::to_string(i));
    EXPECT_EQ(p.sections(), want);
    // Written through a temporary file renamed over the old one: nothing else is left in the folder.
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(world.dir.path))
        files += entry.is_regular_file();
    EXPECT_EQ(files, 1);
}

// The terminal shares the file: what it does not show is written back as it was read.
TEST(settings_file, the_terminal_writes_back_the_keys_it_does_not_use_unchanged) {
    settings_world world("[Ostvale]\nGraphics=2\nSound=1\nBigtile=0\n[Term-0]\nFont=10X20.FON\nNumCols=120\n"
                         "TileWid=10\nPositionX=5\n[Term-1]\nVisible=1\nNumCols=30\n");
    settings_manage_all = false;
    headless_session session;
    window_records[0].cols = 132; // the terminal's own size
    window_records[0].tile_wid = 1;
    window_records[0].pos_x = 0;
    window_records[1].visible = FALSE;
    window_records[1].cols = 40;
    graphics_requested = 0;
    bigtile_requested = TRUE;
    EXPECT_TRUE(save_settings());
    profile_file p;
    p.load(ini_file.c_str());
    EXPECT_EQ(p.get_string("Ostvale", "Graphics", ""), "2");
    EXPECT_EQ(p.get_string("Ostvale", "Sound", ""), "1");
    EXPECT_EQ(p.get_string("Ostvale", "Bigtile", ""), "1");
    EXPECT_EQ(p.get_string("Term-0", "Font", ""), "10X20.FON");
    EXPECT_EQ(p.get_string("Term-0", "NumCols", ""), "120");
    EXPECT_EQ(p.get_string("Term-0", "TileWid", ""), "10");
    EXPECT_EQ(p.get_string("Term-0", "PositionX", ""), "5");
    EXPECT_EQ(p.get_string("Term-1", "Visible", ""), "0");
    EXPECT_EQ(p.get_string("Term-1", "NumCols", ""), "40");
}

std::vector<std::string> settings_log;

// A device, a pipe, a folder or a huge file named as the settings file was read whole (/dev/zero until
// std::bad_alloc, a pipe for ever) and then replaced by a short plain file.
TEST(settings_file, only_a_plain_file_of_a_sane_size_is_read_or_written) {
    temp_dir dir;
    const std::string big = std::string("; ") + std::string(PROFILE_FILE_MAX, 'x') + "\n[Ostvale]\nGraphics=2\n";
    const std::string fifo = dir.file("pipe.ini");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::filesystem::create_directory(dir.file("folder.ini"));
    struct file_case {
        const char* what;
        std::string path;
        bool refused;
    } cases[] = {
        {"a device that never ends", "/dev/zero", true},
        {"a pipe", fifo, true},
        {"a folder", dir.file("folder.ini"), true},
        {"past the largest size", dir.write("big.ini", big), true},
        {"the largest size", dir.write("full.ini", big.substr(big.size() - PROFILE_FILE_MAX)), false},
    };
    exit_hook_fn old_log = log_hook;
    log_hook = [](const char* text) { settings_log.emplace_back(text ? text : ""); };
    for (const file_case& c : cases) {
        SCOPED_TRACE(c.what);
        settings_log.clear();
        graphics_requested = 0;
        ini_file = c.path;
        struct stat before{};
        stat(c.path.c_str(), &before);
        load_settings();
        EXPECT_EQ(graphics_requested, c.refused ? 0 : 2);
        if (!c.refused) {
            EXPECT_TRUE(settings_log.empty());
            continue;
        }
        ASSERT_EQ(settings_log.size(), 1u);
        EXPECT_EQ(settings_log[0], "The settings file " + c.path + " is not a plain file of at most " +
                                       std::to_string(PROFILE_FILE_MAX) + " bytes; it is neither read nor written.");
        EXPECT_FALSE(save_settings());
        struct stat after{};
        stat(c.path.c_str(), &after);
        EXPECT_EQ(after.st_mode, before.st_mode) << "still what it was";
        EXPECT_EQ(after.st_size, before.st_size);
        EXPECT_EQ(after.st_ino, before.st_ino);
    }
    log_hook = old_log;
    ini_file.clear();
    graphics_requested = 0;
}

TEST(settings_file, font_names) {
    struct name_case {
        const char* path;
        const char* base;
        u32 wid, hgt;
    } cases[] = {
        {"8X13.FON", "8X13.FON", 8, 13},
        {"/usr/lib/xtra/font/10x20.fon", "10X20.FON", 10, 20},
        {"c:\\fonts\\courier.fon", "COURIER.FON", 0, 0},
        {"12X.FON", "12X.FON", 12, 0},
        {"d:12X24.FON", "12X24.FON", 12, 24},
        // A long run of digits is a big number, never an overflow.
        {"99999999999999X99999999999.FON", "99999999999999X99999999999.FON", 999999, 999999},
    };
    for (const name_case& c : cases) {
        SCOPED_TRACE(c.path);
        u32 w = 7, h = 7;
        EXPECT_EQ(parse_font_name(c.path, &w, &h), c.base);
        EXPECT_EQ(w, c.wid);
        EXPECT_EQ(h, c.hgt);
    }
}

} // namespace
