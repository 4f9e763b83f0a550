// How projections look on the map: the colour of each effect type and the picture of a bolt or ball.
#pragma once

#include "foundation/types.h"

// The display colour of an effect type (a script first, then the tables).
byte gf_color(int typ);
// The picture of a missile moving from (y, x) to (ny, nx), or of an explosion when the grids are the
// same: the colour in the high byte, the character in the low byte.
u16 bolt_glyph(int y, int x, int ny, int nx, int typ);
// One of the first max colours of the fixed hue sequence, at random.
byte random_hue_color(int max);
