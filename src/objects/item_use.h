// What the commands that use items up share: naming an item by its full name, learning its kind,
// handing out what the use leaves behind, and the sayings of cookies and rumour scrolls.
#pragma once

#include "objects/object_type.h"

// The "@" callback of the use prompts: asks for a full name and picks the first pack or equipment slot
// that passes the current item tester and is named exactly so (floor objects never match).
bool find_item_by_full_name(int* item);
// Marks the kind tried and asks to combine and reorder the pack; when ident and the kind was unknown,
// makes it aware and grants the experience of learning a kind of that level.
void item_use_learn(const object_type* o_ptr, int level, bool ident);
// Prepares an object of the kind (tval, sval); false, with o_ptr untouched, when the module has no such
// kind.
bool item_use_prepare(object_type* o_ptr, int tval, int sval);
// A prepared object made aware and known, as a store would sell it.
void item_use_make_known(object_type* o_ptr);
// Puts the object into the pack (final: into the first empty slot), or at the player's feet when the
// pack has no room.
void item_use_give(object_type* o_ptr, bool final);
// The known, store-bought empty bottle or blank scroll a use leaves; nothing when the kind is missing.
void item_use_leave(int tval, int sval);
// Prints a random line of one of the four saying files chosen as a fortune cookie chooses; a file that
// cannot be read prints nothing.
void item_use_saying();
