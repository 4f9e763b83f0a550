// Item sets: the bonuses the worn pieces of a set of fixed artifacts give together.
#pragma once

#include "foundation/types.h"

struct object_type;

// Marks the artifact's piece worn (a completed set is announced unless silent); false when the artifact
// is not a piece of the set or the piece was worn already.
bool wear_set_piece(int a_idx, int set, bool silent);
// Marks it no longer worn; false when it is no piece of the set or was not worn.
bool remove_set_piece(int a_idx, int set);
// While the piece is worn, adds its bonuses for the pieces worn to the player's derived values.
bool apply_item_set(int a_idx, int set);
// ORs the same bonuses' flag words into the six words.
bool item_set_flags(int a_idx, int set, u32* f1, u32* f2, u32* f3, u32* f4, u32* f5, u32* esp);
