// Magic on the grids around the player: plants growing, glyphs and runes laid.
#pragma once

#include "foundation/types.h"

// rad × rad + 11 tries at random grids near the player, each turned into the feature when it is a
// plain floor within rad (no monster trap, no object, not permanent).
void grow_things(s16 type, int rad);
// The same with trees or grass, and only while the player stands on ground that supports growth.
void grow_trees(int rad);
void grow_grass(int rad);
// A glyph of warding or an explosive rune on the player's grid, when it is plain floor.
void warding_glyph();
void explosive_rune();
