// The savefile chooser: a new character, a savefile by name, or one of the listed characters.
#include <cstring>
#include <string>
#include <vector>

#include "foundation/colors.h"
#include "foundation/exits.h"
#include "foundation/files.h"
#include "foundation/format.h"
#include "foundation/inkey.h"
#include "foundation/line_editor.h"
#include "foundation/prompts.h"
#include "foundation/script_host.h"
#include "foundation/screen_text.h"
#include "foundation/term.h"
#include "gamedata/game_modules.h"
#include "gamedata/options.h"
#include "interface/savefile_names.h"
#include "player/savefile_list.h"

namespace {

// The entries shown: the two fixed ones, then the listed characters of modules the scripts accept.
struct chooser_state {
    std::vector<int> shown; // list positions
    int cursor = 0;
    std::string refusal; // why the last typed name was refused, shown until the next key

    // Entries 0 and 1 are the fixed ones, so entry i from 2 on is shown[i - 2], which in turn
    // holds a position in savefile_list.
    int count() const { return 2 + int(shown.size()); }
};

// Entry 25 is 'z', 26 is 'A' and 51 is 'Z'; letter_entry is the exact inverse for these 52.
char entry_letter(int i) {
    return char(i < 26 ? 'a' + i : 'A' + i - 26);
}

int letter_entry(int key) {
    if (key >= 'a' && key <= 'z') return key - 'a';
    if (key >= 'A' && key <= 'Z') return key - 'A' + 26;
    return -1;
}

void collect_entries(chooser_state& s) {
    load_savefile_list();
    s.shown.clear();
    // The limit matches the 52 letters available. The two fixed entries count towards it, so at
    // most 50 characters are listed.
    for (int i = 0; i < savefile_list_count && s.count() < 52; i++) {
        s32 ok = 0;
        // A character is listed only if the script call succeeds and also answers nonzero; ok
        // starts at 0 for each one.
        if (call_lua("module_savefile_loadable", "s", "d", savefile_list[i].module, &ok) && ok)
            s.shown.push_back(i);
    }
    // The cursor starts on the first listed character, or on the new-character entry when there is
    // none. Resetting it on each collection keeps it valid after a deletion has shortened the
    // list.
    s.cursor = s.shown.empty() ? 0 : 2;
}

const char* entry_title(const chooser_state& s, int i) {
    if (i == 0) return "New Character";
    if (i == 1) return "Load Savefile";
    return savefile_list[s.shown[size_t(i - 2)]].name;
}

void draw_description(const chooser_state& s) {
    if (s.cursor == 0)
        c_put_str(TERM_YELLOW, "Create a new character", 5, 0);
    else if (s.cursor == 1)
        c_put_str(TERM_YELLOW, "Load an existing savefile that is not in the list", 5, 0);
    else {
        const savefile_entry& e = savefile_list[s.shown[size_t(s.cursor - 2)]];
        c_put_str(e.alive ? TERM_L_GREEN : TERM_L_RED, e.desc, 5, 0);
    }
}

// The reason on the bottom row; one too long for it starts a row higher, broken at a blank, so that no
// word of it is cut off.
void draw_refusal(const std::string& text) {
    if (text.empty()) return;
    int w = 80, h = 24;
    Term_get_size(&w, &h);
    // Searching back from column w - 1 keeps the first part within the row. At width 80 with the
    // last such blank at 76, row 22 gets 76 characters and row 23 starts with character 77.
    const size_t cut = text.size() <= size_t(w) ? std::string::npos : text.rfind(' ', size_t(w) - 1);
    // No cut means the text fits or has no blank in reach, and a cut at 0 would leave the upper
    // row empty; either way it goes on one row.
    if (cut == std::string::npos || cut == 0) {
        c_put_str(TERM_L_RED, text.c_str(), 23, 0);
        return;
    }
    c_put_str(TERM_L_RED, text.substr(0, cut).c_str(), 22, 0);
    c_put_str(TERM_L_RED, text.substr(cut + 1).c_str(), 23, 0);
}

void draw_chooser(const chooser_state& s) {
    Term_clear();
    const char* module = game_module ? game_module : "";
    put_str_white("Welcome to ", 1, 10);
    c_put_str(TERM_YELLOW, module, 1, 21);
    // "Welcome to " is 11 characters from column 10, so the module name starts at 21 and this text
    // follows directly after it.
    put_str_white("!  To play you will need a character.", 1, 21 + int(std::strlen(module)));
    put_str_white("Press 8/2/4/6 to move, Return to select, Backspace to delete a savefile.", 3, 3);
    put_str_white("and Esc to quit.", 4, 32);
    for (int i = 0; i < s.count(); i++) {
        bool here = i == s.cursor;
        char text[64];
        format_into(text, sizeof(text), "%c%c%c %s", here ? '[' : ' ', entry_letter(i), here ? ']' : ')',
                    entry_title(s, i));
        // Four entries share a row, each 20 columns wide: entry 6 goes to row 6 + 1 = 7, column
        // 40.
        c_put_str(here ? TERM_L_BLUE : TERM_WHITE, text, 6 + i / 4, 20 * (i % 4));
    }
    draw_description(s);
    draw_refusal(s.refusal);
}

// Asks for a savefile name at the bottom row; false when escaped or refused (the reason kept to be shown).
bool ask_savefile_name(chooser_state& s, const char* prompt) {
    char name[SAVEFILE_BASE_SIZE] = "";
    prt(prompt, 23, 0);
    if (!askfor_aux(name, SAVEFILE_BASE_SIZE - 1)) return false;
    if (const char* why = savefile_name_refusal(name)) {
        // The message is copied into the chooser's own string, so it outlasts the prompt and
        // appears at the next redraw.
        s.refusal = format_shared("'%s' cannot be a savefile's name: %s.", name, why);
        ring_error_bell();
        return false;
    }
    savefile_name_set(name);
    return true;
}

void delete_listed(const chooser_state& s) {
    // The cursor must be on a listed character, at 2 or above, or the index would fall below zero;
    // the caller tests this.
    const char* name = savefile_list[s.shown[size_t(s.cursor - 2)]].name;
    if (!get_check(format_shared("Really delete '%s'?", name))) return;
    char path[SAVEFILE_PATH_SIZE];
    savefile_path_for(name, path, sizeof(path));
    file_delete(path);
}

int moved_cursor(int cursor, int count, int key) {
    switch (key) {
    case '2':
        return (cursor + 4) % count;
    case '8':
        // The remainder of a negative number is negative in C++, so count is added before the
        // second one: with 2 entries and the cursor at 0, -3 % 2 is -1, which becomes 1.
        return cursor - 4 >= 0 ? cursor - 4 : ((count + cursor - 5) % count + count) % count;
    case '6':
        return (cursor + 1) % count;
    case '4':
        return (cursor + count - 1) % count;
    default:
        return cursor;
    }
}

} // namespace

// Returns TRUE when a new character is to be made and FALSE when an existing savefile is to be
// loaded. In both cases the savefile name has been set first. A refused or escaped name prompt
// returns to the menu, and Escape in the menu itself quits the game.
bool choose_savefile() {
    use_color = TRUE;
    chooser_state s;
    collect_entries(s);
    for (;;) {
        draw_chooser(s);
        // Cleared only after drawing, so a refusal stays on screen until the next key and is gone
        // at the redraw after it.
        s.refusal.clear();
        int key = inkey();
        if (key == KEY_ESCAPE) quit(nullptr);
        if (key == '\b' || key == 0x7f) {
            if (s.cursor >= 2) {
                delete_listed(s);
                // The list is read again because the deletion makes the positions held in shown
                // out of date.
                collect_entries(s);
            }
            continue;
        }
        // Return is turned into the letter of the entry under the cursor, so both ways of
        // selecting share the code below.
        if (key == '\r' || key == '\n') key = entry_letter(s.cursor);
        int chosen = letter_entry(key);
        if (chosen == 0) {
            if (ask_savefile_name(s, "Enter the name of the savefile that will hold this character: "))
                return true;
        } else if (chosen == 1) {
            if (ask_savefile_name(s, "Enter the name of a savefile: ")) return false;
        } else if (chosen >= 2 && chosen < s.count()) {
            savefile_name_set(savefile_list[s.shown[size_t(chosen - 2)]].name);
            return false;
        } else {
            // Digits give -1 from letter_entry and land here to move the cursor; a letter beyond
            // the last entry also lands here and leaves it in place.
            s.cursor = moved_cursor(s.cursor, s.count(), key);
        }
    }
}
