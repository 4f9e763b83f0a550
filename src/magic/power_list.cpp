// Choosing an innate power: by repeat, by count or from a paged list screen.
#include "magic/power_list.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "foundation/command_reader.h"
#include "foundation/format.h"
#include "foundation/inkey.h"
#include "foundation/messages.h"
#include "foundation/repeat_buffer.h"
#include "foundation/screen_save.h"
#include "foundation/screen_text.h"
#include "gamedata/flag_tables.h"
#include "magic/commands.h"
#include "magic/power_use.h"
#include "player/player_type.h"

namespace {

// A power index reaches activate_power by one of three ways: the repeat buffer, the command count
// or the list screen. The list works on rows, a vector of the indexes the player owns, so a letter
// stands for a place in rows and not for a power index. select_power redraws and reads keys until
// power_list_key answers something other than -2. The saved screen must stay balanced meanwhile:
// one save at the start, one load at the end, and a load with a new save in between.
constexpr char key_escape = 0x1B;
constexpr int list_col = 20;

// A script's power may carry any stat byte; the list names only the six.
const char* power_stat_name(byte stat) {
    return stat < STAT_NAME_COUNT ? stat_names[stat] : "---";
}

std::vector<int> owned_powers() {
    std::vector<int> rows;
    for (int i = 0; i < power_max; i++)
        if (player->powers[i]) rows.push_back(i);
    return rows;
}

// The saved screen comes back and stays saved for the next page.
void restore_list_screen() {
    screen_load();
    screen_save();
}

// The index the key chooses, -1 to leave, -2 to go on reading keys.
int power_list_key(char key, const std::vector<int>& rows, int* start, bool* show) {
    const int count = int(rows.size());
    if (key == key_escape) return -1;
    if (key == ' ' || key == '*' || key == '?') {
        restore_list_screen();
        *show = !*show;
        return -2;
    }
    // A step that would leave the list is ignored: with 45 rows the starts are 0, 20 and 40, and +
    // at 40 stays there.
    if (key == '+' || key == '-') {
        restore_list_screen();
        if (key == '+' && *start + POWER_LIST_PAGE < count) *start += POWER_LIST_PAGE;
        if (key == '-' && *start - POWER_LIST_PAGE >= 0) *start -= POWER_LIST_PAGE;
        return -2;
    }
    // Letters count from the top of the current page and case does not matter: with start at 20,
    // both c and C give place 22.
    const int choice = *start + std::tolower(static_cast<unsigned char>(key)) - 'a';
    if (!std::isalpha(static_cast<unsigned char>(key)) || choice < 0 || choice >= count) {
        ring_error_bell();
        return -2;
    }
    return rows[size_t(choice)];
}

} // namespace

void print_power_list(const int rows[], int start, int count, bool show) {
    char line[160];
    if (show) {
        format_into(line, sizeof line, "         %-31s Level Mana Fail", "Name");
        prt(line, 1, list_col);
    }
    int j = 0;
    for (int i = start; i < start + POWER_LIST_PAGE && i < count; i++, j++) {
        // Hidden rows are still counted in j, because the prompt below needs the last letter of
        // the page.
        if (!show) continue;
        const power_type& p = power_table[rows[i]];
        format_into(line, sizeof line, "  %c-%3d) %-30s  %5d %4d %s@%d", char('a' + j), rows[i] + 1, p.name,
                    int(p.level), int(p.cost), power_stat_name(p.stat), int(p.diff));
        prt(line, 2 + j, list_col);
    }
    if (show) prt("", 2 + j, list_col);
    format_into(line, sizeof line, "Select a power (a-%c), +/- to scroll:", char('a' + j - 1));
    prt(line, 0, 0);
}

const power_type* select_power(int* power) {
    const std::vector<int> rows = owned_powers();
    *power = -1;
    if (rows.empty()) {
        msg_print("You don't have any special powers.");
        return nullptr;
    }
    screen_save();
    screen_overlaid = 1;
    // The loop starts with the list hidden, so the first pass draws only the prompt until a key
    // turns the list on.
    int start = 0, chosen = -2;
    bool show = false;
    while (chosen == -2) {
        print_power_list(rows.data(), start, int(rows.size()), show);
        chosen = power_list_key(inkey(), rows, &start, &show);
    }
    screen_overlaid = 0;
    screen_load();
    if (chosen < 0) return nullptr;
    *power = chosen;
    return &power_table[chosen];
}

void do_cmd_power() {
    int power = -1;
    if (repeat_pull(&power)) {
        // A repeated index is checked again before it is used to index player->powers.
        if (power < 0 || power >= power_max) return;
    } else {
        if (command_count) {
            // Counts start at 1, like the numbers shown in the list, so a count of 5 means index
            // 4.
            power = command_count - 1;
            if (power < 0 || power >= power_max) return;
        } else if (!select_power(&power)) {
            return;
        }
        repeat_push(power);
    }
    if (player->powers[power])
        activate_power(power);
    else
        msg_print("You do not have access to this power.");
}
