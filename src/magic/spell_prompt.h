// The spell prompt shared by casting, copying and the scripts.
#pragma once

#include "foundation/types.h"
#include "objects/object_type.h"

// The spell named through the item prompt's "@" key, and the object it was found on; reset by each
// get_school_spell.
extern s32 named_spell;
extern object_type* named_spell_obj;

// The item prompt's "@" key: a spell typed by name, found on the first pack or equipment object that
// holds it and may be cast from where it lies; its slot in *item.
bool get_spell_by_name(int* item);
// A spell to action (the word shown, "cast", "copy") that the script function tester accepts, from a
// book the player picks, or with book nonzero from that book's number (pval 0) without asking. -1 when
// none is chosen. The choice goes to the repeat buffer; a repeated choice is taken only when the book
// still holds it and the tester still accepts it.
s32 get_school_spell(const char* action, const char* tester, s32 book);
