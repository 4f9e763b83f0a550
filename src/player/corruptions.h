// The engine's side of the corruptions the module's scripts define.
#pragma once

#include <cstdio>

#include "foundation/types.h"

// How many corruptions the scripts declared; the player record's corruptions_aux has a byte for each.
extern s16 max_corruptions;

// Makes the player's corruption bytes (n, cleared) and sets the corruption count.
void alloc_corruptions(s16 n);

// Gains or loses a corruption at random.
void roll_corruption_change();
// Gains a random corruption of the group (0 any); false when none was gained.
bool gain_corruption(int group);

// True when the character has any corruption.
bool has_any_corruption();
// The character's corruptions, name and description, into the file; colour adds "#####" colour marks.
void dump_corruptions(FILE* file, bool colour);
