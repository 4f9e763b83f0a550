// Small steps the town buildings share: clearing rows of the store screen, reading a typed number and
// adding gold without passing the gold range.
#pragma once

#include "foundation/types.h"

// Writes an empty line at column 0 of each row from first to last.
void clear_rows(int first, int last);
// The decimal number the text holds after leading blanks, clamped to ±(2^31 − 1); 0 when there is none.
s32 building_typed_number(const char* text);
// Adds the gain to the player's gold, saturating at the largest gold the record holds.
void building_gain_gold(s64 gain);
