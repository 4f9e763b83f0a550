// The sixteen colours, in the order of their letters "dwsorgbuDWvyRGBU".
#pragma once

#include "foundation/types.h"

enum : byte {
    TERM_DARK = 0,
    TERM_WHITE = 1,
    TERM_SLATE = 2,
    TERM_ORANGE = 3,
    TERM_RED = 4,
    TERM_GREEN = 5,
    TERM_BLUE = 6,
    TERM_UMBER = 7,
    TERM_L_DARK = 8,
    TERM_L_WHITE = 9,
    TERM_VIOLET = 10,
    TERM_YELLOW = 11,
    TERM_L_RED = 12,
    TERM_L_GREEN = 13,
    TERM_L_BLUE = 14,
    TERM_L_UMBER = 15,
};
