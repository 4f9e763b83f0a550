// The visual and colour menus on the sample module's tables: the screens as goldens, stepping and
// wrapping, the cursor kept between uses, the glyph and colour dumps read back, and the gamma's range.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "foundation/colors.h"
#include "foundation/term.h"
#include "game/game_state.h"
#include "gamedata/cave_info.h"
#include "gamedata/file_paths.h"
#include "gamedata/init_game.h"
#include "gamedata/monster_info.h"
#include "gamedata/object_info.h"
#include "gamedata/pref_file.h"
#include "interface/color_dump.h"
#include "interface/commands.h"
#include "interface/visual_tables.h"
#include "platform/display.h"
#include "support/golden_picture.h"
#include "support/headless_session.h"
#include "support/input_state.h"
#include "support/key_script.h"
#include "support/quit_catcher.h"
#include "support/shown_messages.h"
#include "support/temp_lib.h"

namespace {

std::string file_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct visual_menus : testing::Test {
    temp_lib lib;
    headless_session session;
    byte saved_colors[COLOR_TABLE_SIZE][4];

    void SetUp() override {
        input_state_reset();
        character_ready = TRUE;
        init_game();
        shown_start();
        std::memcpy(saved_colors, color_table, sizeof saved_colors);
        *monster_glyphs.cursor = *object_glyphs.cursor = *feature_glyphs.cursor = 0;
    }
    void TearDown() override {
        std::memcpy(color_table, saved_colors, sizeof saved_colors);
        gamma_value = 0;
        shown_stop();
        input_state_reset();
    }
    std::string screen() const { return screen_text(session.backend); }
    std::string user_file(const char* name) const { return std::string(OSTVALE_DIR_USER) + "/" + name; }
    bool was_shown(const std::string& message) const {
        for (const std::string& m : shown())
            if (m == message) return true;
        return false;
    }
    // The screen a menu shows when the keys run out inside it.
    std::string screen_inside(void (*menu)(), const std::string& keys) {
        test_keys::type_each(session.backend, keys);
        quit_catcher catcher;
        EXPECT_THROW(menu(), quit_called);
        input_state_reset();
        return screen();
    }
};

// 'N' on the first race wraps to the last, and the menu opened again edits that race.
TEST_F(visual_menus, the_edited_record_wraps_and_is_remembered) {
    test_keys::type_each(session.backend, "{Escape}");
    do_cmd_visuals();
    check_golden_in("visuals", "menu", screen());
    test_keys::type_each(session.backend, "6N{Escape}{Escape}");
    do_cmd_visuals();
    EXPECT_EQ(*monster_glyphs.cursor, max_r_idx - 1);
    test_keys::type_each(session.backend, "6nn{Escape}{Escape}");
    do_cmd_visuals();
    EXPECT_EQ(*monster_glyphs.cursor, 1);
    check_golden_in("visuals", "monster_edit", screen_inside(do_cmd_visuals, "6n"));
    check_golden_in("visuals", "feature_edit", screen_inside(do_cmd_visuals, "8n"));
}

// Attribute and character step as bytes; 'd' gives a feature its default back; '0' resets every glyph.
TEST_F(visual_menus, stepping_restoring_and_resetting) {
    monster_race& rat = r_info[2];
    rat.x_attr = 255;
    rat.x_char = 0;
    test_keys::type_each(session.backend, "6nnaCC{Escape}{Escape}");
    do_cmd_visuals();
    EXPECT_EQ(rat.x_attr, 0);
    EXPECT_EQ(byte(rat.x_char), 254);

    feature_type& f = f_info[1];
    f.x_attr = byte(f.d_attr + 3);
    f.x_char = char(f.d_char + 1);
    test_keys::type_each(session.backend, "8nd{Escape}{Escape}");
    do_cmd_visuals();
    EXPECT_EQ(f.x_attr, f.d_attr);
    EXPECT_EQ(f.x_char, f.d_char);

    k_info[1].x_attr = byte(k_info[1].d_attr + 1);
    test_keys::type_each(session.backend, "0{Escape}");
    do_cmd_visuals();
    EXPECT_EQ(k_info[1].x_attr, k_info[1].d_attr);
    EXPECT_EQ(rat.x_attr, rat.d_attr);
    EXPECT_TRUE(was_shown("Visual attr/char tables reset."));
}

// Dump, change, read back: every glyph as dumped, bytes from 128 up included.
TEST_F(visual_menus, glyph_dumps_read_back) {
    struct row {
        const glyph_table* table;
        int index;
        byte attr;
        byte ch;
    } rows[] = {
        {&monster_glyphs, 2, 0x8F, 0xE9},
        {&monster_glyphs, 7, 1, '@'},
        {&object_glyphs, 1, 0x0B, 0x80},
        {&feature_glyphs, 1, 0xFF, 0xFF},
    };
    for (const row& r : rows) {
        glyph_fields g = r.table->fields(r.index);
        *g.x_attr = r.attr;
        *g.x_char = char(r.ch);
    }
    test_keys::type_each(session.backend,
                         "2glyphs.prf{Return}3glyphs.prf{Return}4glyphs.prf{Return}{Escape}");
    do_cmd_visuals();
    EXPECT_TRUE(was_shown("Dumped monster attr/chars."));
    EXPECT_TRUE(was_shown("Dumped feature attr/chars."));
    std::string text = file_text(user_file("glyphs.prf"));
    EXPECT_EQ(text.rfind("\n\n# Monster attr/char definitions\n\n", 0), 0u);
    EXPECT_NE(text.find("# Cave rat\nR:2:0x8F:0xE9\n\n"), std::string::npos);
    for (const row& r : rows) {
        glyph_fields g = r.table->fields(r.index);
        *g.x_attr = 3;
        *g.x_char = 'x';
    }
    ASSERT_EQ(process_pref_file("glyphs.prf"), 0);
    for (const row& r : rows) {
        SCOPED_TRACE(std::string(r.table->noun) + " " + std::to_string(r.index));
        glyph_fields g = r.table->fields(r.index);
        EXPECT_EQ(*g.x_attr, r.attr);
        EXPECT_EQ(byte(*g.x_char), r.ch);
    }
}

// All-zero entries are not written ("Dark" among them); the rest come back as they were.
TEST_F(visual_menus, the_colour_dump_reads_back) {
    color_table[200][2] = 0x44;
    color_table[4][1] = 0x99;
    test_keys::type_each(session.backend, "2{Return}{Escape}");
    do_cmd_colors();
    EXPECT_TRUE(was_shown("Dumped color redefinitions."));
    std::string text = file_text(user_file("user-win.prf"));
    EXPECT_EQ(text.find("'Dark'"), std::string::npos);
    EXPECT_NE(text.find("# Color 'Red'\nV:4:0x04:0x99:0x00:0x00\n\n"), std::string::npos);
    EXPECT_NE(text.find("# Color 'unknown'\nV:200:0x00:0x00:0x44:0x00\n\n"), std::string::npos);
    EXPECT_EQ(text.find("V:201:"), std::string::npos);
    byte dumped[COLOR_TABLE_SIZE][4];
    std::memcpy(dumped, color_table, sizeof dumped);
    std::memset(color_table, 7, sizeof color_table);
    std::memset(color_table[0], 0, 4);
    for (int i = 16; i < COLOR_TABLE_SIZE; i++)
        if (i != 200) std::memset(color_table[i], 0, 4);
    ASSERT_EQ(process_pref_file("user-win.prf"), 0);
    EXPECT_EQ(std::memcmp(dumped, color_table, sizeof dumped), 0);
}

// Every changed byte reaches the front end at once (a REACT request after each key), wrapping as a byte.
TEST_F(visual_menus, a_changed_colour_reaches_the_front_end_at_once) {
    color_table[3][0] = 0;
    session.take_calls();
    test_keys::type_each(session.backend, "3nnnKbb{Escape}{Escape}");
    do_cmd_colors();
    EXPECT_EQ(color_table[3][0], 255);
    EXPECT_EQ(color_table[3][3], 2);
    int reacts = 0;
    for (const std::string& call : session.take_calls())
        if (call.rfind("xtra REACT", 0) == 0) reacts++;
    EXPECT_GE(reacts, 6);
    check_golden_in("visuals", "colour_edit", screen_inside(do_cmd_colors, "3"));
}

// The gamma starts at 1.0 when none is set and stays within 1.0 and 2.5.
TEST_F(visual_menus, the_gamma_stays_within_its_range) {
    EXPECT_NE(screen_inside(do_cmd_colors, "4GG").find("Gamma = 1.0"), std::string::npos);
    EXPECT_EQ(gamma_value, 0);
    std::string keys = "4" + std::string(20, 'g');
    EXPECT_NE(screen_inside(do_cmd_colors, keys).find("Gamma = 2.5"), std::string::npos);
    EXPECT_EQ(gamma_value, 2560 / 25);
    test_keys::type_each(session.backend, "4G{Escape}{Escape}");
    do_cmd_colors();
    EXPECT_EQ(gamma_value, 2560 / 24);
}

// A dump that cannot be written says nothing (here the file's name is taken by a folder).
TEST_F(visual_menus, a_dump_that_fails_says_nothing) {
    ASSERT_EQ(mkdir(user_file("user-win.prf").c_str(), 0755), 0);
    EXPECT_EQ(dump_glyph_table(monster_glyphs, "user-win.prf"), -1);
    EXPECT_EQ(dump_colors_to_file("user-win.prf"), -1);
    test_keys::type_each(session.backend, "2{Return}4{Return}{Escape}");
    do_cmd_visuals();
    test_keys::type_each(session.backend, "2{Return}{Escape}");
    do_cmd_colors();
    EXPECT_FALSE(was_shown("Dumped monster attr/chars."));
    EXPECT_FALSE(was_shown("Dumped feature attr/chars."));
    EXPECT_FALSE(was_shown("Dumped color redefinitions."));
}

} // namespace
