// Wishes: a typed text becomes an object or a monster of the side its first word names.
#pragma once

#include "foundation/types.h"

// Asks "Wish for what? " and grants the object or monster the text names; silent when it names none.
void make_wish();
// The monster a cleaned wish text names, its side from the first word ("enemy ", "neutral ",
// "friendly ", "pet ", "companion "), placed near the player; its index, 0 when none.
s16 wish_monster(const char* text);
