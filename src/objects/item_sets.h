// Item sets: the bonuses a set's worn pieces give together.
#pragma once

#include "foundation/types.h"

struct object_type;

// ORs the set's bonus flags for the pieces worn into the six words; false when the artifact is in no
// set or the piece is not worn.
bool item_set_flags(int a_idx, int set, u32* f1, u32* f2, u32* f3, u32* f4, u32* f5, u32* esp);

// The artifact's piece of its set is no longer worn; true when the set knew the piece.
bool remove_set_piece(int a_idx, int set);
// Adds the worn piece's set bonuses to the player's derived values; false when the artifact is in no set or
// the piece is not worn.
bool apply_item_set(int a_idx, int set);

// A sentient object that reached its next level gains bonuses, a new power or a higher pval.
void object_gain_level(object_type* o);
