// Game time read as a clock and a calendar: minutes, hours, days, years, and the day names.
#pragma once

#include "foundation/types.h"

// Game turns: the clock starts at 06:00 of day 0, and a year has 365 days.
#define GAME_TIME_START 28800
#define GAME_TURNS_MINUTE 80
#define GAME_TURNS_HOUR 4800
#define GAME_TURNS_DAY 115200
#define GAME_TURNS_YEAR 42048000

// The unit codes bst takes.
#define BST_MINUTE 8
#define BST_HOUR 480
#define BST_DAY 11520
#define BST_YEAR 4204800

// One period of the calendar: its name and its first day of the year (days count from 0).
struct calendar_period {
    const char* name;
    int first_day;
};
#define CALENDAR_PERIODS 9
extern const calendar_period calendar_periods[CALENDAR_PERIODS];

// The minute, hour, day of the year or year of game turn t; 0 for any other unit.
s32 bst(s32 unit, s32 t);
// The day's text, in a static buffer.
const char* calendar_day_text(int day, bool with_year_day, bool long_form);
// n with its suffix ("1st", "12th", "22nd"), in a static buffer.
const char* ordinal_text(int n);
