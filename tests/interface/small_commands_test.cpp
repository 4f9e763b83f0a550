// The small interface commands: notes, the time of day with its sayings, the tactic steps, the screen's
// text picture and the level feeling.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "cave/level_state.h"
#include "foundation/game_time.h"
#include "foundation/random.h"
#include "foundation/term.h"
#include "game/game_state.h"
#include "gamedata/cave_info.h"
#include "gamedata/file_paths.h"
#include "gamedata/options.h"
#include "interface/savefile_names.h"
#include "interface/small_commands.h"
#include "player/player_type.h"
#include "support/headless_session.h"
#include "support/key_script.h"
#include "support/shown_messages.h"
#include "support/temp_dir.h"

namespace {

// Points the three directory globals at an empty temporary folder, so the commands find just the
// files a test writes there. Messages are collected from the end of SetUp until TearDown.
struct small_commands : testing::Test {
    temp_dir dir;
    // The directory globals point into this string's buffer, so it must live as long as the
    // fixture and must not be changed after SetUp.
    std::string folder;
    char* saved_file = nullptr;
    char* saved_note = nullptr;
    char* saved_user = nullptr;
    s32 saved_turn = 0;
    void SetUp() override {
        folder = dir.path + "/";
        saved_file = OSTVALE_DIR_FILE, saved_note = OSTVALE_DIR_NOTE, saved_user = OSTVALE_DIR_USER;
        OSTVALE_DIR_FILE = OSTVALE_DIR_NOTE = OSTVALE_DIR_USER = folder.data();
        saved_turn = turn;
        player_record_wipe();
        // A fixed seed makes the random choice of a saying the same on each run.
        rand_seed_state(9);
        shown_start();
    }
    void TearDown() override {
        shown_stop();
        turn = saved_turn;
        OSTVALE_DIR_FILE = saved_file, OSTVALE_DIR_NOTE = saved_note, OSTVALE_DIR_USER = saved_user;
    }
    // Gives the turn at which the clock shows this hour and minute. Turn 0 falls at
    // GAME_TIME_START within the day, so a whole day less that start is a midnight, and the hours
    // and minutes are added to it.
    static s32 turn_at(int hour, int minute) {
        return GAME_TURNS_DAY - GAME_TIME_START + hour * GAME_TURNS_HOUR + minute * GAME_TURNS_MINUTE;
    }
};

// There are nine levels, 0 to 8, and a step past either end comes out at the other. A step of 255
// is -1 held in an unsigned byte and has to act as -1: from 0 it leads to 8, where a plain
// remainder of 255 by nine would give 3.
TEST_F(small_commands, tactic_and_movement_levels_wrap_around) {
    struct row { int start, step, expected; };
    const row rows[] = {{8, 1, 0}, {0, -1, 8}, {0, 255, 8}, {4, 1, 5}, {4, -1, 3}};
    for (const row& r : rows) {
        SCOPED_TRACE(r.start * 1000 + r.step);
        player->combat_tactic = (byte)r.start;
        change_tactic(r.step);
        EXPECT_EQ(player->combat_tactic, r.expected);
        player->move_mode = (byte)r.start;
        change_movement(r.step);
        EXPECT_EQ(player->move_mode, r.expected);
    }
}

// Bands are compared as hours times 100 plus minutes: 12:30 AM is 30, within 0 to 59, and 12:05 PM
// is 1205, within the band that starts at 1200.
TEST_F(small_commands, the_time_of_day_and_a_saying_of_its_band) {
    dir.write("timenorm.txt", "# the early hours\nS:0\nE:59\nD:The night is young.\nX\nS:1200\nD:Noon!\n");
    dir.write("timefun.txt", "S:0\nE:2359\nD:Time flies.\n");
    struct row { int hour, minute; const char* time_line; };
    const row rows[] = {{0, 30, "The time is 12:30 AM."}, {12, 5, "The time is 12:05 PM."}};
    for (const row& r : rows) {
        SCOPED_TRACE(r.time_line);
        shown_clear();
        turn = turn_at(r.hour, r.minute);
        do_cmd_time();
        std::vector<std::string> lines = shown();
        // The lines are indexed below, so a wrong count has to end the test here.
        ASSERT_EQ(lines.size(), 3u);
        // Asks whether the line starts with these words; the date that follows is left open.
        EXPECT_EQ(lines[0].rfind("This is ", 0), 0u);
        EXPECT_EQ(lines[1], r.time_line);
        // The saying may come from either file, so the one from timefun.txt is accepted at both
        // times.
        EXPECT_TRUE(lines[2] == (r.hour ? "Noon!" : "The night is young.") || lines[2] == "Time flies.");
    }
}

TEST_F(small_commands, without_a_sayings_file_only_the_time_is_told) {
    turn = turn_at(3, 0);
    do_cmd_time();
    EXPECT_EQ(shown().size(), 2u);
}

// A band with no end line does not run on to the end of the day: the one from 1:00 does not reach
// 5:00, though the one from 12:00 in the test above covers 12:05. Both files hold the same text,
// so it makes no difference which is picked.
TEST_F(small_commands, a_band_without_sayings_is_a_strange_time) {
    dir.write("timenorm.txt", "S:100\nD:Late.\n");
    dir.write("timefun.txt", "S:100\nD:Late.\n");
    turn = turn_at(5, 0);
    do_cmd_time();
    EXPECT_EQ(shown().back(), "It is a strange time.");
}

TEST_F(small_commands, the_feeling_by_depth) {
    s16 saved_level = dun_level, saved_feeling = level_feeling;
    u32 saved_flags = level_flags2;
    level_flags2 = 0;
    dun_level = 0;
    do_cmd_feeling();
    EXPECT_TRUE(shown().empty()); // the town says nothing
    dungeon_info_type dungeon{};
    dungeon_info_type* saved_d = d_info;
    // Index 0 now leads to this local, zeroed entry. The old pointer has to come back before the
    // test returns.
    d_info = &dungeon;
    current_dungeon_idx = 0;
    dun_level = 5;
    level_feeling = 42; // held to 10
    do_cmd_feeling();
    EXPECT_EQ(shown().back(), "What a boring place...");
    dungeon.t_idx[0] = 1;
    // A town entry at the current depth, 5, replaces the level's feeling with the town's own
    // message.
    dungeon.t_level[0] = 5;
    do_cmd_feeling();
    EXPECT_EQ(shown().back(), "You hear the sound of a market.");
    d_info = saved_d;
    dun_level = saved_level, level_feeling = saved_feeling, level_flags2 = saved_flags;
}

// Adds a terminal for the commands that read keys or draw. It is a member, so it exists before
// SetUp runs.
struct small_commands_screen : small_commands {
    headless_session session;
};

TEST_F(small_commands_screen, a_note_starting_with_a_blank_is_dropped) {
    take_notes = FALSE;
    // The keys are queued before the command starts, since the command itself reads them.
    test_keys::type_keys(session.backend, " ignored{Return}");
    do_cmd_note();
    test_keys::type_keys(session.backend, "kept{Return}");
    do_cmd_note();
    std::vector<std::string> lines = shown();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "Note: kept");
    for (const std::string& l : lines) EXPECT_EQ(l.find("ignored"), std::string::npos);
}

TEST_F(small_commands_screen, the_screen_picture_has_its_text_and_colour_blocks) {
    int w = 0, h = 0;
    Term_get_size(&w, &h);
    Term_putstr(0, 0, -1, 4, "Hello");
    Term_refresh();
    test_keys::type_keys(session.backend, " ");
    do_cmd_save_screen();
    std::ifstream in(dir.file("dump.txt"));
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    // With h screen rows the file has h rows of text, an empty line, h rows of colour letters and
    // another empty line. At 24 rows that makes 50 lines, with the colours starting at index 25. A
    // wrong count stops the test before the lines are indexed.
    ASSERT_EQ(lines.size(), (size_t)(2 * h + 2));
    EXPECT_EQ(lines[0].substr(0, 5), "Hello");
    EXPECT_EQ(lines[h], "");
    EXPECT_EQ(lines[h + 1].substr(0, 5), "rrrrr"); // colour 4 is the fifth letter
    EXPECT_EQ(lines[2 * h + 1], "");
}

} // namespace
