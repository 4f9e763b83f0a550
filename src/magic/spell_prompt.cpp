// The spell prompt: a book from the pack or equipment (or named by the scripts), then a spell from its
// list, or a spell found by name.
#include "magic/spell_prompt.h"

#include <cctype>

#include "foundation/format.h"
#include "foundation/inkey.h"
#include "foundation/messages.h"
#include "foundation/prompts.h"
#include "foundation/repeat_buffer.h"
#include "foundation/screen_save.h"
#include "foundation/term.h"
#include "gamedata/options.h"
#include "magic/school_books.h"
#include "objects/item_prompt.h"
#include "objects/object_flags.h"
#include "objects/object_list.h"
#include "objects/object_record.h"
#include "player/pending_work.h"
#include "player/player_type.h"
#include "script/find_spell.h"

s32 named_spell = -1;
object_type* named_spell_obj = nullptr;

bool get_spell_by_name(int* item) {
    char name[80] = "Manathrust";
    if (!get_string("Spell name? ", name, 79)) return false;
    const s32 spell = lua_find_spell(name);
    if (spell == -1) return false;
    for (int i = 0; i < INVEN_TOTAL; i++) {
        object_type* o = &player->inventory_real[i];
        if (!o->k_idx || casts_only_when_worn(o, i) || !book_holds_spell(o, spell)) continue;
        *item = i;
        named_spell = spell;
        named_spell_obj = o;
        return true;
    }
    return false;
}

namespace {

// One open spell prompt: the book it lists and whether its list covers the map.
struct spell_prompt {
    const char* action;
    const char* tester;
    object_type* book;
    book_pair pair;
    s32 where = 1;
    bool shown = false;

    void show_list() {
        shown = true;
        screen_overlaid = 1;
        Term_save();
    }
    void hide_list() {
        shown = false;
        where = 1;
        Term_load();
        screen_overlaid = 0;
    }
    void refuse() const {
        ring_error_bell();
        msg_printf("You may not %s that spell.", action);
    }
    // An upper-case letter: the spell's description under the list, which it shows if hidden.
    void describe(int position) {
        if (shown)
            Term_load();
        else
            show_list();
        where = print_book(pair, book);
        print_spell_desc(pair, position, where);
    }
    s32 choose_from_list();
};

// Keys until a spell the tester accepts is chosen (the spell) or Escape (-1).
s32 spell_prompt::choose_from_list() {
    const int n = book_spells_num(pair.book);
    char prompt[78];
    format_into(prompt, sizeof prompt, "(Spells %c-%c, Descs %c-%c, *=List, ESC=exit) %^s which spell? ", 'a',
                'a' + n - 1, 'A', 'A' + n - 1, action);
    char key;
    while (prompt_for_key(prompt, &key)) {
        if (key == ' ' || key == '*' || key == '?') {
            if (shown)
                hide_list();
            else {
                show_list();
                where = print_book(pair, book);
            }
            continue;
        }
        const bool upper = std::isupper(static_cast<unsigned char>(key));
        const int lower = std::tolower(static_cast<unsigned char>(key));
        const int position = std::islower(lower) ? lower - 'a' : -1;
        if (position < 0 || position >= n) {
            ring_error_bell();
        } else if (upper) {
            describe(position);
        } else {
            const s32 spell = spell_x(pair, position);
            if (school_spell_allowed(tester, spell, book)) return spell;
            refuse();
        }
    }
    return -1;
}

void refresh_choice_windows() {
    if (show_choices) process_window_flags();
}

// The book the player picks for the action, or null (with the reason shown) when none may be used.
object_type* choose_spell_book(const char* action) {
    get_item_extra_hook = get_spell_by_name;
    item_tester_hook = item_tester_hook_school_spell;
    char prompt[80], none[80];
    format_into(prompt, sizeof prompt, "%s from which book?", action);
    format_into(none, sizeof none, "You have no book to %s from", action);
    int item;
    if (!get_item_aux(&item, prompt, none, USE_EQUIP | USE_INVEN | USE_EXTRA)) return nullptr;
    object_type* o = get_object(item);
    if (casts_only_when_worn(o, item)) {
        msg_printf("You cannot %s from that object, it must be wielded first.", action);
        return nullptr;
    }
    return o;
}

// The book a script names by number: a scratch record that outlives the call, since the scripts are
// handed a reference to it.
object_type* numbered_book(s32 book) {
    static object_type scratch;
    object_wipe(&scratch);
    scratch.tval = TV_BOOK;
    scratch.sval = static_cast<byte>(book & 0xFF);
    scratch.pval = 0;
    return &scratch;
}

} // namespace

s32 get_school_spell(const char* action, const char* tester, s32 book) {
    named_spell = -1;
    named_spell_obj = nullptr;
    object_type* o = (book & 0xFFFF) ? numbered_book(book) : choose_spell_book(action);
    if (!o) return -1;
    int repeated;
    // A repeated choice stands only while the book holds it and the tester accepts it.
    if (repeat_pull(&repeated) && book_holds_spell(o, repeated) && school_spell_allowed(tester, repeated, o))
        return repeated;
    refresh_choice_windows();
    spell_prompt prompt{.action = action, .tester = tester, .book = o, .pair = school_book_pair(o)};
    s32 result = -1;
    if (named_spell == -1)
        result = prompt.choose_from_list();
    else if (school_spell_allowed(tester, named_spell, named_spell_obj))
        result = named_spell;
    else
        prompt.refuse();
    if (prompt.shown) {
        Term_load();
        screen_overlaid = 0;
    }
    refresh_choice_windows();
    if (result != -1) repeat_push(result);
    return result;
}
