// What a grid looks like: its colour and character, the terrain under it and an overlay for tile sets
// drawn in layers, with hallucination and the shimmering colours.
#pragma once

#include "foundation/colors.h"
#include "foundation/types.h"
#include "gamedata/monster_info.h"

// The colour of a staircase that leads into another dungeon, drawn as text.
#define BRANCH_STAIR_ATTR TERM_VIOLET

// The glyph of a grid as the player knows it (colour byte with the high bit set: a tile picture).
void grid_glyph(int y, int x, byte* ap, char* cp, byte* tap, char* tcp, byte* eap, char* ecp);
// The grid as text from the data files' own colours and characters, as the screen-movie recorder
// writes it: no tiles, no overlays, no health digit.
void compute_grid_glyph_text(int y, int x, byte* ap, char* cp);

void hallucinate_monster_glyph(byte* ap, char* cp);
void hallucinate_object_glyph(byte* ap, char* cp);
void hallucinate_glyph(byte* ap, char* cp);
// One of the seven shimmer colours.
byte shimmer_colour();
// A colour for a multi-hued monster, from its breaths.
byte breath_colour(const monster_race* r_ptr);

// Colours of remembered grids out of view, and of everything while blind, by colour code.
extern const byte dimmed_colour[16];
extern const byte darkened_colour[16];
