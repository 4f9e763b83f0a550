// Steps shared by the trading actions of the store screen.
#pragma once

#include "foundation/types.h"
#include "objects/object_type.h"

// amount × each in 64 bits, saturated to the gold range.
s32 store_total(s64 each, s64 amount);
bool store_is_locked();
// Asks for an entry of the page shown; its stock index in *e.
bool choose_on_page(int* e, const char* prompt);
// amount objects of the entry, with their share of a wand's charges.
object_type stock_share(const object_type* entry, int amount);
// Moves the copy from entry e into the pack: the entry's wand charges and count fall by what it
// took, "You have %s (%c)." is said.
void stock_to_pack(int e, object_type* copy, int amount);
// Redraws after entry e of the home lost objects.
void after_home_take(int e);
// Redraws after entry e of a selling store lost objects; an emptied store gets a new owner or new stock.
void after_stock_taken(int e);
