// The small interface commands: redraw, the last message, notes, version, level feeling, the screen's
// text picture, the tactic and movement steps, and the time of day.
#include "interface/small_commands.h"

#include <cstdio>
#include <cstring>

#include "cave/dungeon_flags.h"
#include "cave/level_quest.h"
#include "cave/level_state.h"
#include "foundation/files.h"
#include "foundation/game_time.h"
#include "foundation/hooks.h"
#include "foundation/message_ring.h"
#include "foundation/messages.h"
#include "foundation/prompts.h"
#include "foundation/random.h"
#include "foundation/screen_save.h"
#include "foundation/screen_text.h"
#include "foundation/script_host.h"
#include "foundation/term.h"
#include "game/game_state.h"
#include "gamedata/cave_info.h"
#include "gamedata/file_paths.h"
#include "gamedata/game_modules.h"
#include "gamedata/level_desc.h"
#include "gamedata/options.h"
#include "interface/notes.h"
#include "player/pending_work.h"
#include "player/player_type.h"

// Each command stands mostly on its own, reading the player and level globals and answering
// through the message line. Saving and loading the screen are a pair: they share one path, one
// letter table for colours and one file layout, characters first and colours second, so a change
// to one has to be made in the other. The tactic and movement commands both go through step_level.
// The time command picks one fitting line at random from a sayings file.
const char* const level_feeling_text[11] = {
    "Looks like any other level.",
    "You feel there is something special about this level.",
    "You have a superb feeling about this level.",
    "You have an excellent feeling...",
    "You have a very good feeling...",
    "You have a good feeling...",
    "You feel strangely lucky...",
    "You feel your luck is turning...",
    "You like the look of this place...",
    "This level can't be all bad...",
    "What a boring place...",
};

namespace {

// The position of a letter is its colour number, so 'd' is 0 and 'w' is 1. Reordering the letters
// would change the colours of dumps already saved.
const char color_letters[] = "dwsorgbuDWvyRGBU";

// Wraps the nine levels: above 8 is 0, below 0 is 8.
void step_level(byte* level, int step) {
    if (step == 255) step = -1;
    // The sum is made in an int because a byte could not hold -1, and the wrap from 0 to 8 would
    // be missed.
    int v = *level + step;
    if (v > 8) v = 0;
    if (v < 0) v = 8;
    *level = (byte)v;
    player->update |= PU_BONUS;
    // Applies the new bonuses at once instead of leaving them for a later update.
    process_update_flags();
    Term_erase_run(0, 0, 255);
}

void screen_dump_path(char* out, size_t size) {
    path_build(out, size, OSTVALE_DIR_USER, "dump.txt");
}

// A line of "S:", "E:" or "D:"; 0 for a line the sayings files skip.
char sayings_line_kind(const char* line) {
    // An empty line is caught first, so reading the second character stays inside the string.
    // Other letters before a colon are returned too, and do_cmd_time ignores them.
    if (!line[0] || line[0] == '#' || line[1] != ':') return 0;
    return line[0];
}

} // namespace

void do_cmd_redraw() {
    Term_xtra(TERM_XTRA_REACT, 0);
    player->notice |= PN_COMBINE | PN_REORDER;
    // Selects every update bit from PU_BONUS up to PU_POWERS, which relies on both being single
    // bits in that order. With values 4 and 32, say, 63 without the lowest two bits gives 60.
    player->update |= (PU_POWERS | (PU_POWERS - 1)) & ~(PU_BONUS - 1);
    player->update |= PU_UN_VIEW | PU_VIEW | PU_MON_LITE | PU_MONSTERS;
    player->redraw |= PR_EXTRA | PR_BASIC | PR_MAP | PR_WIPE;
    player->window |= PW_INVEN | PW_EQUIP | PW_PLAYER | PW_M_LIST | 0x20 | PW_MESSAGE | PW_OVERHEAD | PW_MONSTER |
                      PW_OBJECT;
    // The pending work runs before the loop, so the windows are repainted with current contents.
    process_pending_flags();
    term_type* old = Term;
    for (int j = 0; j < TERM_WINDOWS_MAX; j++) {
        if (!term_windows[j]) continue;
        Term_select(term_windows[j]);
        Term_redraw();
        Term_refresh();
        // Going back to the old terminal after each window keeps Term right when the loop ends.
        Term_select(old);
    }
}

void do_cmd_last_message() {
    char text[MESSAGE_TEXT_MAX + 4];
    // The four extra bytes hold the two-character prefix and the terminator.
    std::snprintf(text, sizeof(text), "> %s", message_text_at(0));
    display_message(0, 0, (int)std::strlen(text), message_color_at(0), text);
}

void do_cmd_note() {
    char text[61] = "";
    if (!get_string("Note: ", text, 60)) return;
    // A note that starts with a space is dropped just like an empty one.
    if (!text[0] || text[0] == ' ') return;
    if (take_notes) add_note(text, ' ');
    else msg_printf("Note: %s", text);
}

void do_cmd_version() {
    const char* a1 = "";
    const char* a2 = "";
    char author1[160] = "", author2[160] = "";
    if (script_has_function("get_module_info")) {
        // Each author is copied to a local buffer before the next script call, so the later
        // message does not depend on how long the script's string lives.
        if (call_lua("get_module_info", "(s,d)", "s", "author", 1, &a1) && a1) std::snprintf(author1, sizeof(author1), "%s", a1);
        if (call_lua("get_module_info", "(s,d)", "s", "author", 2, &a2) && a2) std::snprintf(author2, sizeof(author2), "%s", a2);
    }
    msg_printf("You are playing %s %d.%d.%d%s made by %s (%s).", game_module ? game_module : "", module_version[0],
               module_version[1], module_version[2], "", author1, author2);
    if (script_has_function("patchs_display")) call_lua("patchs_display", "()", "");
}

void do_cmd_feeling() {
    // The value indexes the eleven texts at the end of the function, so it is forced into 0 to 10
    // and stored back.
    if (level_feeling < 0) level_feeling = 0;
    if (level_feeling > 10) level_feeling = 10;
    if (fate_on_level && !(level_flags2 & DF2_SPECIAL) && !player->inside_quest)
        msg_print("You feel that you will meet your fate here.");
    // A hook that returns true has dealt with the feeling, and nothing further is printed.
    if (process_hooks(HOOK_FEELING, "(d)", get_level_quest(dun_level))) return;
    char text[1024] = "";
    // A described level shows its text in place of a feeling, but only if one of three conditions
    // holds: get_dungeon_save succeeds, the level came from a map, or the level flag demands it.
    if ((level_flags2 & DF2_DESC) &&
        (get_dungeon_save(text) || level_from_map || (level_flags2 & DF2_DESC_ALWAYS))) {
        if (get_level_desc(text)) msg_print(text);
        else msg_print("Someone forgot to describe this level!");
        return;
    }
    if (player->inside_quest) {
        msg_print("Looks like a typical quest level.");
        return;
    }
    if (!dun_level) return;
    const dungeon_info_type* d = &d_info[current_dungeon_idx];
    // A town entry for this depth replaces the feeling with the market line. The index must be
    // nonzero, as a matching depth alone is not enough.
    for (int i = 0; i < 4; i++) {
        if (d->t_level[i] == dun_level && d->t_idx[i]) {
            msg_print("You hear the sound of a market.");
            return;
        }
    }
    msg_print(level_feeling_text[level_feeling]);
}

void do_cmd_save_screen() {
    char path[1024];
    screen_dump_path(path, sizeof(path));
    FILE* f = text_file_open(path, "w");
    // Opening comes before the screen is saved, so a failure leaves the counter and the saved
    // screen untouched.
    if (!f) return;
    full_screen_active++;
    Term_save();
    int w = 0, h = 0;
    Term_get_size(&w, &h);
    char line[256];
    // The first pass writes the characters and the second the colour letters, one line per row.
    // The empty line after each pass marks its end for the loader.
    for (int pass = 0; pass < 2; pass++) {
        for (int y = 0; y < h; y++) {
            int x = 0;
            // Stops at 255 columns to leave room for the terminator in the 256-byte line.
            for (; x < w && x < 255; x++) {
                byte a = 0;
                char c = ' ';
                Term_peek_cell(x, y, &a, &c);
                line[x] = pass == 0 ? c : color_letters[a % 16];
            }
            line[x] = '\0';
            std::fprintf(f, "%s\n", line);
        }
        std::fprintf(f, "\n");
    }
    text_file_close(f);
    msg_print("Screen dump saved.");
    msg_print(nullptr);
    Term_load();
    full_screen_active--;
}

void do_cmd_load_screen() {
    char path[1024];
    screen_dump_path(path, sizeof(path));
    FILE* f = text_file_open(path, "r");
    if (!f) return;
    full_screen_active++;
    Term_save();
    Term_clear();
    int w = 0, h = 0;
    Term_get_size(&w, &h);
    char line[1024];
    // Reads up to the empty line even when the file has more rows than the terminal. Stopping at
    // the last visible row would make the colour loop start in the middle of the characters.
    for (int k = 0; text_file_getline(f, line, sizeof(line)) == 0 && line[0]; k++)
        if (k < h) Term_putstr(0, k, w, 1, line);
    for (int k = 0; text_file_getline(f, line, sizeof(line)) == 0 && line[0]; k++) {
        if (k >= h) continue;
        for (int x = 0; line[x] && x < w; x++) {
            byte a = 0;
            char c = ' ';
            // Takes the character the first loop put here, so that only the colour changes. A
            // letter outside the table keeps the cell's present colour.
            Term_peek_cell(x, k, &a, &c);
            const char* letter = std::strchr(color_letters, line[x]);
            if (letter) a = (byte)(letter - color_letters);
            if (!use_color) a = 1;
            Term_putch(x, k, a, c);
        }
    }
    text_file_close(f);
    msg_print("Screen dump loaded.");
    msg_print(nullptr);
    Term_load();
    full_screen_active--;
}

void change_tactic(int step) {
    step_level(&player->combat_tactic, step);
}

void change_movement(int step) {
    step_level(&player->move_mode, step);
}

void do_cmd_time() {
    int day = bst(BST_DAY, turn), hour = bst(BST_HOUR, turn), minute = bst(BST_MINUTE, turn);
    int year = bst(BST_YEAR, turn);
    msg_printf("This is %s of the %s year of the third age.", calendar_day_text(day, wizard, false),
               ordinal_text(year + 2890));
    // Converts to a 12-hour clock: hour 0 becomes 12 AM, 12 stays 12 PM, and 15:05 reads 3:05 PM.
    msg_printf("The time is %d:%02d %s.", hour % 12 == 0 ? 12 : hour % 12, minute, hour >= 12 ? "PM" : "AM");
    const char* file = (rand_div_int(10) == 0 || player->image) ? "timefun.txt" : "timenorm.txt";
    char path[1024];
    path_build(path, sizeof(path), OSTVALE_DIR_FILE, file);
    FILE* f = text_file_open(path, "r");
    if (!f) return;
    char saying[1024] = "It is a strange time.";
    char line[1024];
    // The time is compared as hour times 100 plus minute, so 14:35 is 1435. The starting range is
    // reversed, so a saying before the first "S:" line can never match.
    int t = hour * 100 + minute, start = 9999, end = -9999, counted = 0;
    while (text_file_getline(f, line, sizeof(line)) == 0) {
        switch (sayings_line_kind(line)) {
        case 'S':
            start = std::atoi(line + 2);
            // An "S:" line alone covers the rest of its hour: 1400 ends at 1459. An "E:" line has
            // to come after it, because "S:" resets the end.
            end = start + 59;
            break;
        case 'E': end = std::atoi(line + 2); break;
        case 'D':
            // Keeps one match without storing them all: the first is taken, the second replaces it
            // with a chance of 1 in 2, the third with 1 in 3, so each ends up equally likely. The
            // counter rises only for sayings within the range.
            if (start <= t && t <= end && rand_div_int(++counted) == 0) std::snprintf(saying, sizeof(saying), "%s", line + 2);
            break;
        default: break;
        }
    }
    text_file_close(f);
    msg_print(saying);
}
