// Game time as a clock and a calendar.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "foundation/game_time.h"

// Tables of inputs and wanted results check two conversions: a turn count into the minute, hour,
// day or year it falls in, and a day of the year, counted from 0, into its name in the calendar.
// The rows sit mostly on both sides of a boundary, where an error of one would show.
TEST(game_time, bst_reads_the_clock_from_06_00_of_day_0) {
    struct row {
        s32 unit, turn, want;
    };
    // A minute is 80 turns, an hour 4800, a day 115200 and a year of 365 days 42048000. Turn 0 is
    // already six hours, or 28800 turns, into day 0, so midnight comes 18 hours later at turn
    // 86400. The INT_MAX row adds in 64 bits, since INT_MAX + 28800 does not fit in 32.
    const row rows[] = {
        {BST_HOUR, 0, 6},
        {BST_MINUTE, 0, 0},
        {BST_DAY, 0, 0},
        {BST_YEAR, 0, 0},
        {BST_DAY, 86400, 1}, // day 1 starts 86,400 turns after turn 0
        {BST_DAY, 86399, 0},
        {BST_MINUTE, 80, 1},
        {BST_MINUTE, 4800 - 80, 59},
        {BST_HOUR, 4800 * 18 - 1, 23},
        {BST_HOUR, 4800 * 18, 0},
        {BST_DAY, 42048000 - 28800 - 1, 364},
        {BST_YEAR, 42048000 - 28800, 1},
        {BST_YEAR, INT_MAX, static_cast<s32>((static_cast<s64>(INT_MAX) + 28800) / 42048000)},
        {7, 1000, 0}, // any other unit
        {0, 1000, 0},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(testing::Message() << "unit " << r.unit << " turn " << r.turn);
        EXPECT_EQ(bst(r.unit, r.turn), r.want);
    }
}

TEST(game_time, ordinal_text) {
    const std::pair<int, const char*> rows[] = {
        {0, "0th"},   {1, "1st"},     {2, "2nd"},     {3, "3rd"},     {4, "4th"},     {10, "10th"},
        {11, "11th"}, {12, "12th"},   {13, "13th"},   {19, "19th"},   {21, "21st"},   {22, "22nd"},
        {23, "23rd"}, {100, "100th"}, {111, "111st"}, {112, "112nd"}, {365, "365th"},
    };
    for (const auto& [n, want] : rows) {
        SCOPED_TRACE(n);
        EXPECT_STREQ(ordinal_text(n), want);
    }
}

TEST(game_time, calendar_day_text) {
    struct row {
        int day;
        bool with_year_day, long_form;
        const char* want;
    };
    // Days 0 and 364 stand outside the periods and have names of their own. Within a period days
    // count from 1: Laire starts at 55, so day 60 is 60 - 55 + 1 = 6.
    const row rows[] = {
        {0, false, false, "Yestare"},
        {0, true, false, "Yestare (1st day)"},
        {1, true, false, "1st day of Tuile (2nd day)"},
        {1, false, false, "1st Tuile"},
        {54, false, true, "54th day of Tuile"},
        {55, false, true, "1st day of Laire"},
        {60, false, true, "6th day of Laire"},
        {60, false, false, "6th Laire"},
        {126, true, true, "72nd day of Laire (127th day)"},
        {127, false, false, "1st Yavie"},
        {183, false, true, "3rd day of Enderi"},
        {184, false, false, "1st Quelle"},
        {238, false, false, "1st Hrive"},
        {363, false, false, "54th Coire"},
        {364, false, true, "Mettare"},
        {364, true, false, "Mettare (365th day)"},
        {-5, false, false, "Yestare"}, // before the first day: no period would match
        {2147483647, true, false, "Mettare (365th day)"}, // past the year: its day + 1 must not overflow
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.day);
        EXPECT_STREQ(calendar_day_text(r.day, r.with_year_day, r.long_form), r.want);
    }
}
