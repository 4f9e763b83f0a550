// The monster power menu and the use of a body's or a symbiote's powers.
#include "magic/monster_power_menu.h"

#include <algorithm>
#include <cctype>

#include "foundation/format.h"
#include "foundation/inkey.h"
#include "foundation/messages.h"
#include "foundation/prompts.h"
#include "foundation/random.h"
#include "foundation/screen_save.h"
#include "foundation/screen_text.h"
#include "foundation/term.h"
#include "game/game_state.h"
#include "gamedata/monster_info.h"
#include "magic/monster_power_table.h"
#include "player/pending_work.h"
#include "player/player_type.h"
#include "player/power_stat_tables.h"
#include "player/skills.h"

namespace {

// Lists the powers a monster race grants, lets the player pick one by key, and uses it through a
// possessed body or a symbiote. A vector of table rows links the steps: labels, keys and list
// lines all work with positions in that vector, and rows[i] turns a position back into a table
// row. The caller's line function decides how an entry reads, so one menu serves lists with and
// without mana costs. A body pays after its power has run, while a symbiote pays nothing.
constexpr int column_rows = 17;
constexpr int list_row = 2;
constexpr int second_col = 40;
constexpr int first_digit_entry = 26;
constexpr char key_return = '\r';

// The entry a key names: letters name the first 26, keys from '0' on the rest; -1 for any other key.
int entry_of_key(char key) {
    const unsigned char k = static_cast<unsigned char>(key);
    if (std::islower(k)) return k - 'a';
    // A capital names the same entry as its small letter; the menu looks at the key's case again
    // to decide whether to ask for confirmation.
    if (std::isupper(k)) return k - 'A';
    // Keys below '0' would alias the letters' entries or give negative ones.
    if (k >= '0' && k - 22 >= first_digit_entry) return k - 22;
    return -1;
}

// Both columns run down from the list's row; entries that would fall below the screen are not drawn.
void draw_list(const std::vector<int>& rows, std::string (*line)(const std::vector<int>&, int)) {
    int w = 80, h = 24;
    Term_get_size(&w, &h);
    prt("", 1, 0);
    for (int i = 0; i < int(rows.size()); i++) {
        // Entry 17 starts the second column back at row 2, so entry 20 lands on row 5, beside
        // entry 3.
        const int row = list_row + (i < column_rows ? i : i - column_rows);
        if (row >= h) break;
        const int col = i < column_rows ? 0 : second_col;
        prt(line(rows, i).c_str(), row, col);
    }
}

std::string body_line(const std::vector<int>& rows, int i) {
    // Table costs are in tenths of a mana point: 250 shows as 25, or as 18 when the player's msp
    // is 18, and a cost below 10 shows as 1. charge_body_power repeats this formula, so a change
    // to one must be made in both.
    const int cost = std::max(1, std::min<int>(monster_power_table[rows[size_t(i)]].cost / 10, player->msp));
    char text[120];
    format_into(text, sizeof text, " %c) %2d %s", monster_power_label(i), cost,
                monster_power_table[rows[size_t(i)]].name);
    return text;
}

// A body's power is free when the possessor's skill and wisdom beat its difficulty.
void charge_body_power(int row, const monster_race& r) {
    const int wis = std::clamp<int>(player->stat_ind[A_WIS], 0, STAT_INDEX_MAX);
    const int chance = get_skill(SKILL_POSSESSION) + stat_adj_power[wis] / 2;
    const int cost = monster_power_table[row].cost;
    // The roll is weighed against the full table cost, not a tenth of it: with cost 100, level 30
    // and chance 40, 40 of the 130 outcomes charge nothing.
    if (rand_div_int(cost + r.level) < chance) return;
    player->csp = s16(player->csp - std::max(1, std::min<int>(cost / 10, player->msp)));
}

} // namespace

std::string monster_power_plain_line(const std::vector<int>& rows, int i) {
    char text[120];
    format_into(text, sizeof text, " %c) %s", monster_power_label(i),
                monster_power_table[rows[size_t(i)]].name);
    return text;
}

char monster_power_label(int i) {
    // This mirrors entry_of_key: entry 25 gives 'z' and entry 26 gives 26 + 22 = 48, which is '0'.
    // Change the offset in both or the shown labels pick other entries.
    return char(i < first_digit_entry ? i + 'a' : i + 22);
}

std::vector<int> monster_power_rows(int r_idx, bool great) {
    std::vector<int> rows;
    for (int row = 0; row < MONSTER_POWER_COUNT; row++)
        if (monster_power_in_race(row, r_idx) && (great || !monster_power_table[row].great))
            rows.push_back(row);
    return rows;
}

int monster_power_menu(const std::vector<int>& rows, const std::string& prompt,
                       std::string (*line)(const std::vector<int>& rows, int i)) {
    const int n = int(rows.size());
    bool listed = false;
    int chosen = -1;
    char key;
    while (chosen < 0 && prompt_for_key(prompt.c_str(), &key)) {
        if (key == ' ' || key == '*' || key == '?') {
            listed = !listed;
            if (listed) {
                screen_save();
                draw_list(rows, line);
            } else {
                screen_load();
            }
            continue;
        }
        // Return is accepted only when there is nothing to choose between; in a longer list it
        // names no entry and rings the bell.
        if (key == key_return && n == 1) {
            chosen = 0;
            break;
        }
        const int i = entry_of_key(key);
        if (i < 0 || i >= n) {
            ring_error_bell();
            continue;
        }
        if (std::isupper(static_cast<unsigned char>(key))) {
            char question[120];
            format_into(question, sizeof question, "Use %s? ", monster_power_table[rows[size_t(i)]].name);
            // A refusal returns to the prompt with chosen still -1 and the list left open or
            // closed as it was.
            if (!get_check(question)) continue;
        }
        chosen = i;
    }
    // Leaving with the list open, by choice or by escape, must still undo the screen_save made
    // when it was opened.
    if (listed) screen_load();
    return chosen;
}

int use_monster_powers(int r_idx, bool great, bool count_only, bool symbiote) {
    // The race may come from a symbiote object's value: a race outside the table has no powers.
    const std::vector<int> rows = monster_power_rows(r_idx, great);
    const int n = int(rows.size());
    if (!n) {
        msg_print("You have no powers you can use.");
        return 0;
    }
    // The count is answered before any prompt, mana charge or change to energy_use.
    if (count_only) return n;
    char prompt[120];
    format_into(prompt, sizeof prompt, "(Powers a-%c, *=List, ESC=exit) Use which power of your %s? ",
                monster_power_label(n - 1), symbiote ? "symbiote" : "body");
    const int chosen = monster_power_menu(rows, prompt, symbiote ? monster_power_plain_line : body_line);
    if (chosen < 0) {
        energy_use = 0;
        return -1;
    }
    const int row = rows[size_t(chosen)];
    monster_power_perform(row, r_idx);
    if (!symbiote) charge_body_power(row, r_info[r_idx]);
    player->redraw |= PR_MANA;
    player->window |= PW_PLAYER;
    return n;
}
