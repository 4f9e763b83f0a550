// Game time read as a clock and a calendar.
#include "foundation/game_time.h"

#include <cstring>

#include "foundation/format.h"

// The year's days count from 0.
static constexpr int CALENDAR_LAST_DAY = 364;

const calendar_period calendar_periods[CALENDAR_PERIODS] = {
    {"Yestare", 0},  {"Tuile", 1},   {"Laire", 55},  {"Yavie", 127},   {"Enderi", 181},
    {"Quelle", 184}, {"Hrive", 238}, {"Coire", 310}, {"Mettare", 364},
};

s32 bst(s32 unit, s32 t) {
    // Worked in 64 bits so the start offset never overflows a late turn.
    const s64 tt = static_cast<s64>(t) + GAME_TIME_START;
    switch (unit) {
    case BST_MINUTE:
        return static_cast<s32>((tt / GAME_TURNS_MINUTE) % 60);
    case BST_HOUR:
        return static_cast<s32>((tt / GAME_TURNS_HOUR) % 24);
    case BST_DAY:
        return static_cast<s32>((tt / GAME_TURNS_DAY) % 365);
    case BST_YEAR:
        return static_cast<s32>(tt / GAME_TURNS_YEAR);
    default:
        return 0;
    }
}

const char* ordinal_text(int n) {
    static char buf[32];
    const char* suffix = "th";
    if (n / 10 != 1) {
        switch (n % 10) {
        case 1:
            suffix = "st";
            break;
        case 2:
            suffix = "nd";
            break;
        case 3:
            suffix = "rd";
            break;
        default:
            break;
        }
    }
    format_into(buf, sizeof buf, "%d%s", n, suffix);
    return buf;
}

const char* calendar_day_text(int day, bool with_year_day, bool long_form) {
    static char buf[80];
    // A day before the first has no period: it counts as the first day; one past the year's end (scripts
    // pass any number) counts as the last, so its year day never overflows.
    if (day < 0) day = 0;
    if (day > CALENDAR_LAST_DAY) day = CALENDAR_LAST_DAY;
    int p = 0;
    while (p + 1 < CALENDAR_PERIODS && calendar_periods[p + 1].first_day <= day)
        p++;
    const calendar_period& period = calendar_periods[p];

    // ordinal_text shares one buffer, so each ordinal is copied before the next.
    char year_day[32];
    std::strcpy(year_day, ordinal_text(day + 1));
    if (p == 0 || p == CALENDAR_PERIODS - 1) {
        if (with_year_day)
            format_into(buf, sizeof buf, "%s (%s day)", period.name, year_day);
        else
            format_into(buf, sizeof buf, "%s", period.name);
        return buf;
    }
    char period_day[32];
    std::strcpy(period_day, ordinal_text(day - period.first_day + 1));
    if (with_year_day)
        format_into(buf, sizeof buf, "%s day of %s (%s day)", period_day, period.name, year_day);
    else if (long_form)
        format_into(buf, sizeof buf, "%s day of %s", period_day, period.name);
    else
        format_into(buf, sizeof buf, "%s %s", period_day, period.name);
    return buf;
}
