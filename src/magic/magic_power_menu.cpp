// The menu of a skill's power list and the failure chance it shows and the use rolls against.
#include <algorithm>
#include <cctype>

#include "foundation/colors.h"
#include "foundation/format.h"
#include "foundation/inkey.h"
#include "foundation/prompts.h"
#include "foundation/repeat_buffer.h"
#include "foundation/screen_save.h"
#include "foundation/screen_text.h"
#include "foundation/term.h"
#include "magic/magic_power.h"
#include "player/player_type.h"
#include "player/power_stat_tables.h"

namespace {

// Offers the rows of a power list as lettered choices and works out how likely each one is to
// fail. A row from the repeat buffer is tried first; otherwise the rows open at the level are
// counted, keys are read until a letter in range is picked or the prompt is escaped, and the pick
// is pushed for a later repeat. The Fail column calls magic_power_chance itself, so a caller that
// passes the same level and stat rolls against the figure shown, as long as mana and stun have not
// changed in between.
constexpr int info_size = 80;
constexpr int list_col = 20;

// The clamp keeps the result a valid index into both stat_fail_bonus and stat_min_fail.
int stat_index(int stat) {
    return std::clamp<int>(player->stat_ind[stat], 0, STAT_INDEX_MAX);
}

// Counting stops at the first row above the level, so one row out of min_lev order would hide
// every row behind it.
int available_rows(const magic_power* powers, int count, int level) {
    int n = 0;
    while (n < count && powers[n].min_lev <= level)
        n++;
    return n;
}

void show_power_list(const magic_power* powers, int shown, magic_power_info_fn info, int level, int stat) {
    prt("", 1, list_col);
    prt("", 2, list_col);
    put_str_white("Name", 2, list_col + 5);
    put_str_white("Lv Mana Fail Info", 2, list_col + 35);
    for (int r = 0; r < shown; r++) {
        // Starts empty so that the line still prints when info is null or writes nothing for the
        // row.
        char text[info_size] = "";
        if (info) info(text, r);
        char line[160];
        format_into(line, sizeof line, "  %c) %-30s%2d %4d %3d%%%s", char('a' + r), powers[r].name,
                    int(powers[r].min_lev), int(powers[r].mana_cost),
                    magic_power_chance(&powers[r], level, stat), text);
        prt(line, 3 + r, list_col);
    }
    prt("", 3 + shown, list_col);
}

void hide_overlay() {
    Term_load();
    screen_overlaid = 0;
}

void show_description(const magic_power& power) {
    c_prt(TERM_L_BLUE, power.desc, 1, 0);
    inkey();
    hide_overlay();
}

} // namespace

int magic_power_chance(const magic_power* power, int level, int stat) {
    const int idx = stat_index(stat);
    // With fail 50, min_lev 10, level 15 and a stat bonus of 3 this gives 50 - 15 - 6 = 29; being
    // 2 mana short then adds 10.
    int chance = power->fail - 3 * (level - power->min_lev) - 3 * (stat_fail_bonus[idx] - 1);
    if (player->csp < power->mana_cost) chance += 5 * (power->mana_cost - player->csp);
    // The stat's floor is applied before the stun penalty, so a stunned player cannot get down to
    // it: a floor of 5 becomes at least 20 when stunned and 30 above 50.
    chance = std::max<int>(chance, stat_min_fail[idx]);
    if (player->stun > 50)
        chance += 25;
    else if (player->stun > 0)
        chance += 15;
    return std::min(chance, 95);
}

bool select_magic_power_aux(int* out, const magic_power* powers, int count, magic_power_info_fn info,
                            int level, int stat) {
    *out = -1;
    // A repeated command's row comes from outside the menu: it must name a row of this list.
    int repeated;
    if (repeat_pull(&repeated) && repeated >= 0 && repeated < count && powers[repeated].min_lev <= level) {
        *out = repeated;
        return true;
    }
    const int n = available_rows(powers, count, level);
    char prompt[80];
    format_into(prompt, sizeof prompt, "(%^ss %c-%c, *=List, ESC=exit, %c-%c=Info) Use which %s? ", "power",
                'a', char('a' + n - 1), 'A', char('A' + n - 1), "power");
    screen_overlaid = 1;
    Term_save();
    bool listed = false;
    int chosen = -1;
    char key;
    while (chosen < 0 && prompt_for_key(prompt, &key)) {
        if (key == ' ' || key == '*' || key == '?') {
            listed = !listed;
            if (listed)
                show_power_list(powers, n, info, level, stat);
            else
                hide_overlay();
            continue;
        }
        const bool ask = std::isupper(static_cast<unsigned char>(key));
        if (ask) key = char(std::tolower(static_cast<unsigned char>(key)));
        // Anything but a letter becomes -1 and is turned away with the bell below.
        const int r = std::islower(static_cast<unsigned char>(key)) ? key - 'a' : -1;
        if (r < 0 || r >= n) {
            ring_error_bell();
            continue;
        }
        // A capital letter only describes the power: chosen stays negative and the prompt comes
        // back.
        if (ask)
            show_description(powers[r]);
        else
            chosen = r;
    }
    if (listed) Term_load();
    screen_overlaid = 0;
    if (chosen < 0) return false;
    *out = chosen;
    repeat_push(chosen);
    return true;
}
