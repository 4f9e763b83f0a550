// The bare-handed and bear-form blow tables as the character sheet reads them: each row's skill and dice.
#pragma once

#include "foundation/types.h"

struct style_blow_type {
    s32 min_level; // the style's skill level from which the row applies
    byte dice;
    byte sides;
};

extern const style_blow_type* const barehand_blows;
extern const int barehand_blow_count;
extern const style_blow_type* const bear_blows;
extern const int bear_blow_count;
