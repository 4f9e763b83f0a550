// Which objects are school books and spell carriers, and the script calls that list and search them.
#pragma once

#include "foundation/types.h"
#include "objects/object_type.h"

// The book number of a carrier's pair, and of a book that holds one spell (its pval).
#define BOOK_SINGLE_SPELL 255

// The two numbers scripts know a book by: (sval, pval) for a school book, (255, pval2) for a carrier.
struct book_pair {
    int book;
    int pval;
};

bool is_school_book(const object_type* o_ptr);
bool is_spell_carrier(const object_type* o_ptr);
// A school book, or a carrier that holds a spell.
bool item_tester_hook_school_spell(const object_type* o_ptr);
// What the browse command offers: the previous, or any book class (TV_BOOK and above).
bool item_tester_hook_browsable(const object_type* o_ptr);
// A carrier that holds no spell yet.
bool item_tester_hook_empty_carrier(const object_type* o_ptr);

book_pair school_book_pair(const object_type* o_ptr);
// An object that may be cast from only while worn, at the item index where it lies.
bool casts_only_when_worn(const object_type* o_ptr, int item);
// Whether the book or carrier holds the spell (a book asks the scripts' spell_in_book).
bool book_holds_spell(const object_type* o_ptr, s32 spell);

// The scripts' answers; a failing script answers 0.
s32 book_spells_num(int book);
// Draws the book's list; the row below it.
s32 print_book(book_pair pair, object_type* o_ptr);
s32 spell_x(book_pair pair, int position);
void print_spell_desc(book_pair pair, int position, s32 where);
// Whether the tester (a script function's name) lets the spell be used from the object.
bool school_spell_allowed(const char* tester, s32 spell, object_type* o_ptr);
