// The macro menu: loading preference files, dumping, querying, creating and removing macros and the
// current keyset's keymaps, and entering the current action.
#include "interface/macro_menu.h"

#include "foundation/format.h"
#include "foundation/inkey.h"
#include "foundation/key_escapes.h"
#include "foundation/keymaps.h"
#include "foundation/line_editor.h"
#include "foundation/messages.h"
#include "foundation/screen_save.h"
#include "foundation/screen_text.h"
#include "foundation/term.h"
#include "gamedata/pref_file.h"
#include "interface/commands.h"
#include "interface/macro_dumps.h"
#include "interface/macro_keys.h"
#include "interface/savefile_names.h"

// Runs the macro screen as a loop: do_cmd_macros draws the menu, reads one key and hands it to
// macro_menu_key, which calls the handler for that entry, until Escape ends it. The handlers share
// macro_current_action. A successful query copies what it found there, a create command offers it
// for editing and then binds the result, and the menu shows it on row 22. A found action can
// therefore be given to another trigger or key without retyping.
char macro_current_action[MACRO_ACTION_BUF] = "";

namespace {

const char* const macro_menu_lines[] = {
    "(1) Load a user pref file", "(2) Append macros to a file",  "(3) Query a macro",  "(4) Create a macro",
    "(5) Remove a macro",        "(6) Append keymaps to a file", "(7) Query a keymap", "(8) Create a keymap",
    "(9) Remove a keymap",       "(0) Enter a new action",
};

// The buffer allows four characters for each key, so even an action that fills
// macro_current_action with escapes is converted whole.
void show_current_action() {
    char text[MACRO_ESCAPED_SIZE];
    keys_to_escaped_text(text, sizeof text, macro_current_action);
    prt(text, 22, 0);
}

void macro_menu_draw() {
    Term_clear();
    prt("Interact with Macros", 2, 0);
    prt("Current action (if any) shown below:", 20, 0);
    show_current_action();
    // The count must match macro_menu_lines. The ten entries take rows 4 to 13, clear of the
    // command line on row 16.
    for (int i = 0; i < 10; i++)
        prt(macro_menu_lines[i], 4 + i, 5);
    prt("Command: ", 16, 0);
}

// The prompt is written last so that the cursor stays behind it on row 18, where the echoed key or
// trigger appears.
void command_title(const char* title, const char* prompt) {
    prt(title, 16, 0);
    prt(prompt, 18, 0);
}

// The file name asked at row 18 (default "<player name>.prf"); false when the prompt was abandoned.
bool ask_pref_file_name(char* name, size_t size) {
    format_into(name, size, "%s.prf", player_name);
    // The 80 characters allowed here, plus the terminator, are why both callers pass 81-byte
    // buffers.
    return askfor_aux(name, 80);
}

// "Action: " at row 20 from the escaped current action; the answer becomes the current action.
bool ask_action() {
    clear_from(20);
    prt("Action: ", 20, 0);
    char text[MACRO_ESCAPED_SIZE];
    // The limit of 81 rather than the full buffer matches the 80 characters that the editor below
    // accepts.
    keys_to_escaped_text(text, 81, macro_current_action);
    if (!askfor_aux(text, 80)) return false;
    // Converted only after the prompt is accepted, so abandoning it leaves the previous action in
    // place.
    escaped_text_to_keys(macro_current_action, sizeof macro_current_action, text);
    return true;
}

// False when the prompt was abandoned.
bool macro_load_file() {
    command_title("Command: Load a user pref file", "File: ");
    char name[81];
    if (!ask_pref_file_name(name, sizeof name)) return false;
    if (process_pref_file(name)) msg_print("Could not load file!");
    // True even after a failed load: it says only that the prompt was answered, so that
    // do_cmd_macros deals with the message just printed.
    return true;
}

bool macro_dump(const char* title, int (*dump)(const char*), const char* done) {
    command_title(title, "File: ");
    char name[81];
    if (!ask_pref_file_name(name, sizeof name)) return false;
    if (dump(name) == 0) msg_print(done);
    return true;
}

void macro_query() {
    command_title("Command: Query a macro", "Trigger: ");
    char trigger[MACRO_ACTION_BUF];
    read_macro_trigger(trigger, sizeof trigger, true);
    // A negative index means no macro has exactly this trigger; the current action is then left as
    // it was.
    int i = macro_lookup_exact(trigger);
    if (i < 0) {
        msg_print("Found no macro.");
        return;
    }
    // Copied through "%s" so that a percent sign among the action's keys is not taken as a format.
    format_into(macro_current_action, sizeof macro_current_action, "%s", macro_table.actions[i]);
    show_current_action();
    msg_print("Found a macro.");
}

bool macro_create() {
    command_title("Command: Create a macro", "Trigger: ");
    char trigger[MACRO_ACTION_BUF];
    read_macro_trigger(trigger, sizeof trigger, true);
    // The macro table is touched only after this succeeds, so abandoning the action prompt defines
    // nothing even though a trigger was read.
    if (!ask_action()) return false;
    macro_define(trigger, macro_current_action);
    msg_print("Added a macro.");
    return true;
}

void macro_remove() {
    command_title("Command: Remove a macro", "Trigger: ");
    char trigger[MACRO_ACTION_BUF];
    read_macro_trigger(trigger, sizeof trigger, true);
    // Removal is a definition too: the trigger becomes its own action, so it stands for just the
    // keys that were pressed.
    macro_define(trigger, trigger);
    msg_print("Removed a macro.");
}

// The key as a byte, so keys from 128 up index the keyset as themselves.
byte keymap_key_read(const char* title) {
    command_title(title, "Keypress: ");
    char key[2];
    read_keymap_key(key);
    return byte(key[0]);
}

void keymap_query() {
    byte key = keymap_key_read("Command: Query a keymap");
    // The table is indexed by keyset first and then by key; a null entry means the key has no
    // keymap in that set.
    const char* action = keymap_table[keymap_current_set()][key];
    if (!action) {
        msg_print("Found no keymap.");
        return;
    }
    format_into(macro_current_action, sizeof macro_current_action, "%s", action);
    show_current_action();
    msg_print("Found a keymap.");
}

bool keymap_create() {
    byte key = keymap_key_read("Command: Create a keymap");
    if (!ask_action()) return false;
    // Only the keyset in use is changed, so the same key may have a different action in another
    // set.
    keymap_set_action(keymap_current_set(), key, macro_current_action);
    msg_print("Added a keymap.");
    return true;
}

void keymap_remove() {
    byte key = keymap_key_read("Command: Remove a keymap");
    // A null action is the value that keymap_query reports as no keymap.
    keymap_set_action(keymap_current_set(), key, nullptr);
    msg_print("Removed a keymap.");
}

bool enter_action() {
    command_title("Command: Enter a new action", "");
    // Input goes to row 22, where the menu displays the current action. Unlike ask_action, the
    // text starts empty instead of offering the old action.
    Term_gotoxy(0, 22);
    char text[81] = "";
    if (!askfor_aux(text, 80)) return false;
    escaped_text_to_keys(macro_current_action, sizeof macro_current_action, text);
    return true;
}

// One key of the menu; false when the action was abandoned (the message line is then left alone).
bool macro_menu_key(char k) {
    switch (k) {
    case '1':
        return macro_load_file();
    case '2':
        return macro_dump("Command: Append macros to a file", dump_macros_to_file, "Appended macros.");
    case '3':
        macro_query();
        return true;
    case '4':
        return macro_create();
    case '5':
        macro_remove();
        return true;
    case '6':
        return macro_dump("Command: Append keymaps to a file", dump_keymaps_to_file, "Appended keymaps.");
    case '7':
        keymap_query();
        return true;
    case '8':
        return keymap_create();
    case '9':
        keymap_remove();
        return true;
    case '0':
        return enter_action();
    default:
        // Returning false skips the message handling in do_cmd_macros, so after the bell the menu
        // is simply drawn again.
        ring_error_bell();
        return false;
    }
}

} // namespace

void do_cmd_macros() {
    screen_save();
    for (;;) {
        macro_menu_draw();
        char k = inkey();
        if (k == KEY_ESCAPE) break;
        // This has to come before the next pass, because macro_menu_draw clears the whole screen,
        // including any message just printed.
        if (macro_menu_key(k)) msg_print(nullptr);
    }
    screen_load();
}
