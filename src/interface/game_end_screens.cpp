// The death screens: what the character had, made known, with the offer to write character dumps.
#include "interface/game_end.h"

#include <cstdio>

#include "cave/wilderness.h"
#include "foundation/colors.h"
#include "foundation/inkey.h"
#include "foundation/line_editor.h"
#include "foundation/messages.h"
#include "foundation/screen_save.h"
#include "foundation/screen_text.h"
#include "foundation/term.h"
#include "game/store_type.h"
#include "gamedata/pref_tables.h"
#include "interface/character_dump.h"
#include "interface/character_sheet.h"
#include "objects/inventory_lists.h"
#include "objects/object_desc.h"
#include "objects/object_record.h"
#include "player/pending_work.h"
#include "player/player_type.h"

#define HOME_PAGE_SIZE 12

namespace {

// The town's home, or null when the town has none: a town's stores exist only once it was made, and a
// module may have fewer store kinds than the home's number.
store_type* home_of_town(int town) {
    if (!town_info || town < 1 || town >= max_towns) return nullptr;
    town_type& t = town_info[town];
    if (!t.store || t.numstores <= DUMP_STORE_HOME) return nullptr;
    store_type* home = &t.store[DUMP_STORE_HOME];
    if (!home->stock || home->stock_count > home->stock_size) return nullptr;
    return home;
}

void make_everything_known() {
    for (object_type& o : player->inventory_real)
        if (o.k_idx) {
            object_aware(&o);
            object_known(&o);
        }
    for (int town = 1; town < max_towns; town++)
        if (store_type* home = home_of_town(town))
            for (int i = 0; i < home->stock_count; i++) {
                object_aware(&home->stock[i]);
                object_known(&home->stock[i]);
            }
}

// Asks for dump file names until an empty one; false when Escape ends the death screens.
bool offer_dumps() {
    put_str_white("You may now dump a character record to one or more files.", 21, 0);
    put_str_white("Then, hit RETURN to see the character, or ESC to abort.", 22, 0);
    for (;;) {
        char prompt[160];
        character_dump_prompt(prompt, sizeof(prompt));
        prt(prompt, 23, 0);
        char name[61] = "";
        if (!askfor_aux(name, 60)) return false;
        if (!name[0]) return true;
        // Raised and lowered, not set: the closing sequence holds the screen for the whole of the death screens.
        full_screen_active++;
        screen_save();
        write_character_dump(name, 1);
        screen_load();
        full_screen_active--;
    }
}

bool anything_in(int from, int to) {
    for (int slot = from; slot < to; slot++)
        if (player->inventory_real[slot].k_idx) return true;
    return false;
}

// The prompt at the row's start and a key; false on Escape.
bool more(const char* prompt, int row = 0) {
    prt(prompt, row, 0);
    return inkey() != KEY_ESCAPE;
}

// Each home's objects twelve to a page, pages counted from 1 for each home; false on Escape.
bool show_homes() {
    for (int town = 1; town < max_towns; town++) {
        store_type* home = home_of_town(town);
        if (!home) continue;
        for (int first = 0, page = 1; first < home->stock_count; first += HOME_PAGE_SIZE, page++) {
            Term_clear();
            for (int k = 0; k < HOME_PAGE_SIZE && first + k < home->stock_count; k++) {
                object_type* o = &home->stock[first + k];
                char label[8], name[OBJECT_NAME_SIZE];
                std::snprintf(label, sizeof(label), "%c) ", 'a' + k);
                put_str_white(label, k + 2, 4);
                object_desc_buf(name, o, 1, 3);
                c_put_str(tval_attr_table[o->tval & 127], name, k + 2, 7);
            }
            char heading[64];
            std::snprintf(heading, sizeof(heading), "Your home contains (page %d): -more-", page);
            if (!more(heading)) return false;
        }
    }
    return true;
}

} // namespace

void show_death_info() {
    make_everything_known();
    player->update |= PU_BONUS;
    process_pending_flags();
    flush();
    msg_print(nullptr);
    if (!offer_dumps()) return;
    display_player(0);
    if (!more("Hit any key to see more information (ESC to abort): ", 23)) return;
    if (anything_in(INVEN_WIELD, INVEN_TOTAL)) {
        Term_clear();
        draw_equip_list(false, true);
        if (!more("You are using: -more-")) return;
    }
    if (anything_in(0, INVEN_PACK)) {
        Term_clear();
        draw_inven_list(false, true);
        if (!more("You are carrying: -more-")) return;
    }
    show_homes();
}
