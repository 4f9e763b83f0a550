// The engine's side of the corruptions the module's scripts define.
#pragma once

#include "foundation/types.h"

// How many corruptions the scripts declared; the player record's corruptions_aux has a byte for each.
extern s16 max_corruptions;

// Makes the player's corruption bytes (n, cleared) and sets the corruption count.
void alloc_corruptions(s16 n);

// Gains or loses a corruption at random.
void roll_corruption_change();
