// The keys of the store screen: the store's action letters first, then the screen's own keys.
#include <iterator>

#include "foundation/command_reader.h"
#include "foundation/messages.h"
#include "foundation/repeat_buffer.h"
#include "foundation/term.h"
#include "game/building_actions.h"
#include "game/store_commands.h"
#include "game/store_type.h"
#include "game/stores.h"
#include "gamedata/options.h"
#include "gamedata/store_info.h"
#include "interface/commands.h"
#include "interface/message_recall.h"
#include "interface/small_commands.h"
#include "magic/commands.h"
#include "objects/commands.h"
#include "objects/inventory_lists.h"

namespace {

// Turns the key just read into an action of the store screen. The key is first translated for the
// roguelike key set, then looked up among the current store's own action letters, and only if none
// matches does it reach the screen's keys and the table of plain game commands. Only a store
// action can make store_process_key return true; the escape key leaves through leaving_store
// instead. The paging keys share list_top, the index of the first stock entry shown.
constexpr int PAGE = 12;

struct store_key {
    char key;
    // Called without arguments, and nothing is redrawn afterwards; a command that needs the store
    // screen shown again belongs in screen_key's switch.
    void (*run)();
};

// Keys that run a command of the game and leave the store screen as it was.
const store_key plain_keys[] = {
    {.key = 0x06, .run = do_cmd_feeling},
    {.key = 0x0f, .run = do_cmd_last_message},
    {.key = 0x10, .run = do_cmd_messages},
    {.key = '\t', .run = toggle_inven_equip},
    {.key = '"', .run = do_cmd_pref},
    {.key = '%', .run = do_cmd_visuals},
    {.key = '&', .run = do_cmd_colors},
    {.key = '(', .run = do_cmd_load_screen},
    {.key = ')', .run = do_cmd_save_screen},
    {.key = ':', .run = do_cmd_note},
    {.key = '=', .run = do_cmd_options},
    {.key = '?', .run = do_cmd_help},
    {.key = '@', .run = do_cmd_macros},
    {.key = 'V', .run = do_cmd_version},
    {.key = '/', .run = do_cmd_identify_symbol},
    {.key = 'I', .run = do_cmd_examine},
    {.key = 'e', .run = do_cmd_equip},
    {.key = 'i', .run = do_cmd_inven},
    {.key = 'k', .run = do_cmd_destroy},
    {.key = 't', .run = do_cmd_takeoff},
    {.key = 'w', .run = do_cmd_wield},
    {.key = '{', .run = do_cmd_inscribe},
    {.key = '}', .run = do_cmd_uninscribe},
    {.key = 'b', .run = do_cmd_browse},
    {.key = '|', .run = do_cmd_knowledge},
    {.key = '~', .run = do_cmd_knowledge},
};

void turn_page(int by) {
    const int count = current_store->stock_count;
    if (count <= PAGE) {
        msg_print("Entire inventory is shown.");
        return;
    }
    list_top += by;
    // With 30 entries the pages start at 0, 12 and 24: forward from 24 wraps to 0, and back from 0
    // wraps to (29 / 12) * 12 = 24. Using count - 1 keeps 24 entries from getting an empty third
    // page.
    if (list_top >= count) list_top = 0;
    if (list_top < 0) list_top = ((count - 1) / PAGE) * PAGE;
    show_stock_page();
}

// Only these three letters change, and they do so before the store's actions are searched, so
// those are matched by the translated letter.
int rogue_like_key(int key) {
    switch (key) {
    case 'l':
        return 'x';
    case 'B':
        return 'f';
    case 'z':
        return 'a';
    default:
        return key;
    }
}

// The action slot whose letter is the key, or -1.
int action_slot_of(int key) {
    if (current_store->type_index >= max_st_idx) return -1;
    const store_info_type& si = st_info[current_store->type_index];
    for (int i = 0; i < STORE_ACTIONS; i++) {
        const s16 a = si.actions[i];
        // Slots whose index falls outside the action table are skipped, so ba_info is not read out
        // of range.
        if (a < 0 || a >= max_ba_idx) continue;
        // A letter2 of 0 means there is no second letter and must not match a key of 0. The first
        // matching slot wins.
        if (ba_info[a].letter == key || (ba_info[a].letter2 && ba_info[a].letter2 == key)) return i;
    }
    return -1;
}

// The result tells whether the key was known, not whether to leave; false brings up the caller's
// message.
bool screen_key(int key) {
    switch (key) {
    case '\033':
        leaving_store = true;
        return true;
    case ' ':
        turn_page(PAGE);
        return true;
    case '-':
        turn_page(-PAGE);
        return true;
    case 0x12:
        do_cmd_redraw();
        // The store screen is drawn again after the redraw, and likewise after the character sheet
        // below.
        show_store_screen();
        return true;
    case 'C':
        do_cmd_character();
        show_store_screen();
        return true;
    case '\r':
    case '\n':
        // Enter does nothing, but counts as known so that no complaint appears.
        return true;
    case '!':
        Term_call_user_hook(0);
        return true;
    default:
        break;
    }
    for (const store_key& k : plain_keys) {
        if (k.key == key) {
            k.run();
            return true;
        }
    }
    return false;
}

} // namespace

bool store_process_key() {
    repeat_check();
    int key = command_key;
    if (rogue_like_commands) key = rogue_like_key(key);
    const int slot = action_slot_of(key);
    // Store letters come first, so an action using 'e' hides the equipment list in that store.
    if (slot >= 0) return do_building_action(current_store, slot);
    if (!screen_key(key))
        msg_print(current_store->type_index == STORE_HOME ? "That command does not work in this home."
                                                          : "That command does not work in this store.");
    return false;
}
