// The barehanded and bear-form blow tables. Stand-in until the fighting styles are built: each holds one
// row, a punch of two four-sided dice from skill 0.
#pragma once

#include "foundation/types.h"

struct style_blow_type {
    s32 min_level; // the style's skill level from which the row applies
    byte dice;
    byte sides;
};

extern const style_blow_type barehand_blows[];
extern const int barehand_blow_count;
extern const style_blow_type bear_blows[];
extern const int bear_blow_count;
