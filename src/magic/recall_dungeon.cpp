// Choosing the dungeon and level that word of recall leads to.
#include "magic/recall_dungeon.h"

#include <cctype>
#include <cstring>
#include <string>

#include "cave/dungeon_flags.h"
#include "foundation/colors.h"
#include "foundation/format.h"
#include "foundation/inkey.h"
#include "foundation/messages.h"
#include "foundation/prompts.h"
#include "foundation/screen_save.h"
#include "foundation/screen_text.h"
#include "foundation/term.h"
#include "gamedata/cave_info.h"
#include "gamedata/init_tables.h"
#include "player/player_type.h"

namespace {

// Asks the player for a recall dungeon and then a level, and stores both. reset_recall drives it:
// choose_recall_dungeon loops over keys, redrawing through show_dungeon_list, until a letter, a
// name or Escape settles the choice. Dungeon 0 stands for "nothing chosen yet" throughout, which
// is why the searches start at 1. The player's recall dungeon and max_dlv change only after a
// level has been accepted. A page holds 20 rows, lettered a to t.
const int dungeon_page = 20;

const char* dungeon_name(int d) {
    return d_name + d_info[d].name;
}

// Lists dungeons that allow recall and have a recorded depth in max_dlv. The player's level is not
// considered here; show_dungeon_list marks those above it in a dark colour.
std::vector<int> recall_dungeons() {
    std::vector<int> list;
    for (int d = 1; d < max_d_idx; d++)
        if (!(d_info[d].flags1 & DF1_NO_RECALL) && max_dlv[d]) list.push_back(d);
    return list;
}

std::string lower(const char* text) {
    std::string s(text);
    // tolower is undefined for negative values, so each char passes through unsigned char first.
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

void refuse(const char* why) {
    msg_print(why);
    msg_print(nullptr);
}

// The dungeon named by part of its name (any dungeon, listed or not), or 0 when the answer is refused.
int dungeon_by_name() {
    char buf[80];
    // Offers the current recall dungeon as the default answer, after checking that its index is in
    // range.
    format_into(buf, sizeof buf, "%s",
                player->recall_dungeon > 0 && player->recall_dungeon < max_d_idx
                    ? dungeon_name(player->recall_dungeon)
                    : "");
    if (!get_string("Which dungeon? ", buf, 79)) return 0;
    std::string wanted = lower(buf);
    // The first match in index order decides. If it is refused the search ends there, even when a
    // later name would match too, so a longer part of the name may be needed.
    for (int d = 1; d < max_d_idx; d++) {
        if (lower(dungeon_name(d)).find(wanted) == std::string::npos) continue;
        if (d_info[d].flags1 & DF1_NO_RECALL) {
            refuse("This place blocks my magic!");
            return 0;
        }
        if (d_info[d].min_plev > player->lev) {
            refuse("You cannot go there yet!");
            return 0;
        }
        return d;
    }
    refuse("Never heard of that place!");
    return 0;
}

// The listed dungeon a letter key picks on the page from start, or 0 (with the bell) for any other key.
int dungeon_by_letter(const std::vector<int>& list, int start, char key) {
    int letter = std::tolower(static_cast<unsigned char>(key));
    // Letters count from the top of the page: with start at 20, 'c' is entry 22. Upper and lower
    // case are the same.
    int i = letter - 'a' + start;
    if (letter < 'a' || letter > 'z' || i < 0 || i >= static_cast<int>(list.size())) {
        ring_error_bell();
        return 0;
    }
    return list[i];
}

} // namespace

void show_dungeon_list(const std::vector<int>& dungeons, int start, int count, bool show_list) {
    int shown = count - start < dungeon_page ? count - start : dungeon_page;
    if (show_list) {
        char line[80];
        format_into(line, sizeof line, "     %-31s", "Name");
        prt(line, 1, 20);
        for (int i = 0; i < shown; i++) {
            int d = dungeons[start + i];
            format_into(line, sizeof line, "  %c) %-30s", 'a' + i, dungeon_name(d));
            c_prt(d_info[d].min_plev > player->lev ? TERM_L_DARK : TERM_WHITE, line, i + 2, 20);
        }
        // Blanks the row under the last entry: five entries fill rows 2 to 6, so row 7 is cleared.
        prt("", (shown > 0 ? shown : 0) + 2, 20);
    }
    char prompt[100];
    // With five entries the prompt reads a-e; an empty list still shows a-a, so the letter never
    // falls below 'a'.
    format_into(prompt, sizeof prompt,
                "Select a dungeon (a-%c), * to list, @ to select by name, +/- to scroll:",
                'a' + (shown > 1 ? shown - 1 : 0));
    prt(prompt, 0, 0);
}

int choose_recall_dungeon() {
    std::vector<int> list = recall_dungeons();
    int count = static_cast<int>(list.size());
    screen_overlaid = 1;
    // The saved screen is what every Term_load below brings back, so the save must precede the
    // first drawing.
    Term_save();
    int start = 0, chosen = 0;
    bool show_list = false;
    // Zero keeps asking, which is how a refused name or a wrong letter returns to the prompt;
    // Escape leaves with -1.
    while (!chosen) {
        show_dungeon_list(list, start, count, show_list);
        char key = inkey();
        if (key == KEY_ESCAPE) {
            chosen = -1;
        } else if (key == '*' || key == '?' || key == ' ') {
            show_list = !show_list;
            // Restoring the screen wipes the list; if it is now switched on, the next round draws
            // it again.
            Term_load();
        } else if (key == '+' || key == '-') {
            Term_load();
            // Scrolls only when the next page has at least one entry: with 45 dungeons start goes
            // 0, 20, 40 and stays there.
            if (key == '+' && start + dungeon_page < count) start += dungeon_page;
            if (key == '-' && start - dungeon_page >= 0) start -= dungeon_page;
        } else if (key == '@') {
            chosen = dungeon_by_name();
        } else {
            chosen = dungeon_by_letter(list, start, key);
        }
    }
    Term_load();
    screen_overlaid = 0;
    return chosen;
}

// Returns false with nothing stored when the player escapes or gives a level below 1.
bool reset_recall(bool no_trepas_max_depth) {
    int d = choose_recall_dungeon();
    if (d < 1) return false;
    const dungeon_info_type& dungeon = d_info[d];
    // The flag limits the choice to the depth recorded in max_dlv; otherwise the dungeon's full
    // depth is open.
    int max = no_trepas_max_depth ? max_dlv[d] : dungeon.maxdepth;
    char prompt[120];
    format_into(prompt, sizeof prompt, "Which level in %s(%d-%d)? ", dungeon_name(d), dungeon.mindepth, max);
    int level = get_quantity(prompt, max);
    if (level < 1) return false;
    // A level above the dungeon's entrance is raised to mindepth rather than refused: 3 in a
    // dungeon starting at 10 becomes 10.
    if (level < dungeon.mindepth) level = dungeon.mindepth;
    if (level == 99 || level == 100) level = 98;
    player->recall_dungeon = static_cast<s16>(d);
    // This replaces the recorded depth, also with a smaller one: choosing 12 where 30 was recorded
    // makes 12 the limit the next time no_trepas_max_depth is set.
    max_dlv[d] = static_cast<s16>(level);
    return true;
}
