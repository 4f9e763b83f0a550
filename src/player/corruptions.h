// The engine's side of the corruptions the module's scripts define.
#pragma once

#include <cstdio>

#include "foundation/types.h"

// How many corruptions the scripts declared; the player record's corruptions_aux has a byte for each.
extern s16 max_corruptions;

// Makes the player's corruption bytes (n, cleared) and sets the corruption count.
void alloc_corruptions(s16 n);

// Gains (55 %) or loses a corruption, as a corrupted character does on new levels.
void roll_corruption_change();
// Each runs the script function of its name; the scripts choose which corruption. Always false.
bool gain_corruption(int ignored = 0);
bool lose_corruption(int ignored = 0);
bool lose_all_corruptions();

// True when the scripts say the character has any corruption (a failed count counts as none).
bool has_any_corruption();
// The character's corruptions, name and description, into the file; colour adds "#####" colour marks.
void dump_corruptions(FILE* file, bool colour);
