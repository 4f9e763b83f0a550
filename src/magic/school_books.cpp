// School books and spell carriers: the testers, the book pair, and the book functions of the scripts.
#include "magic/school_books.h"

#include "foundation/format.h"
#include "foundation/script_host.h"
#include "objects/equipment_slots.h"
#include "objects/object_flags.h"
#include "player/player_type.h"

// Sorts objects into school books, which are known by tval, and spell carriers, which are known by
// a flag and keep their spell in pval2, with -1 for none. Both kinds reduce to one number pair, so
// the script calls that list, search and describe spells need not tell them apart. Calls that pass
// just numbers are formatted into a line of script text, while those that pass an object go
// through call_lua.
bool is_school_book(const object_type* o_ptr) {
    return o_ptr->tval == TV_BOOK || o_ptr->tval == TV_DAEMON_BOOK || o_ptr->tval == TV_INSTRUMENT;
}

bool is_spell_carrier(const object_type* o_ptr) {
    // The k_idx test comes first so that an empty slot is rejected before its flags are looked up.
    return o_ptr->k_idx && (object_flag_word(o_ptr, 4) & TR5_SPELL_CONTAIN);
}

bool item_tester_hook_school_spell(const object_type* o_ptr) {
    // Spell 0 counts as held, since -1 alone marks an empty carrier.
    return is_school_book(o_ptr) || (is_spell_carrier(o_ptr) && o_ptr->pval2 != -1);
}

bool item_tester_hook_browsable(const object_type* o_ptr) {
    return item_tester_hook_school_spell(o_ptr) || o_ptr->tval >= TV_BOOK;
}

bool item_tester_hook_empty_carrier(const object_type* o_ptr) {
    return is_spell_carrier(o_ptr) && o_ptr->pval2 == -1;
}

book_pair school_book_pair(const object_type* o_ptr) {
    // A book of sval 255 gives (255, pval), the same shape as a carrier's (255, pval2).
    if (is_school_book(o_ptr)) return {.book = o_ptr->sval, .pval = o_ptr->pval};
    return {.book = BOOK_SINGLE_SPELL, .pval = o_ptr->pval2};
}

bool casts_only_when_worn(const object_type* o_ptr, int item) {
    // Negative indices also count as not worn; an object with no slot to wear it in is exempt.
    return item < INVEN_WIELD && (object_flag_word(o_ptr, 4) & TR5_WIELD_CAST) &&
           wield_slot(const_cast<object_type*>(o_ptr)) != -1;
}

bool book_holds_spell(const object_type* o_ptr, s32 spell) {
    if (is_school_book(o_ptr)) {
        // The one spell is in pval, so no script is asked.
        if (o_ptr->sval == BOOK_SINGLE_SPELL) return o_ptr->pval == spell;
        char text[80];
        format_into(text, sizeof text, "return spell_in_book(%d, %d)", o_ptr->sval, spell);
        return exec_lua(text) != 0;
    }
    return is_spell_carrier(o_ptr) && o_ptr->pval2 == spell;
}

s32 book_spells_num(int book) {
    char text[80];
    format_into(text, sizeof text, "return book_spells_num(%d)", book);
    return exec_lua(text);
}

s32 print_book(book_pair pair, object_type* o_ptr) {
    // Stays 0 if the call stores no result.
    s32 where = 0;
    call_lua("print_book", "(d,d,O)", "d", pair.book, pair.pval, o_ptr, &where);
    return where;
}

s32 spell_x(book_pair pair, int position) {
    char text[80];
    format_into(text, sizeof text, "return spell_x(%d, %d, %d)", pair.book, pair.pval, position);
    return exec_lua(text);
}

void print_spell_desc(book_pair pair, int position, s32 where) {
    char text[100];
    // The inner spell_x turns the list position into a spell within the same script line.
    format_into(text, sizeof text, "print_spell_desc(spell_x(%d, %d, %d), %d)", pair.book, pair.pval,
                position, where);
    exec_lua(text);
}

bool school_spell_allowed(const char* tester, s32 spell, object_type* o_ptr) {
    s32 allowed = 0;
    call_lua(tester, "(d,O)", "d", spell, o_ptr, &allowed);
    return allowed != 0;
}
