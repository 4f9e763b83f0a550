// The window flag words and the names of their bits.
#include "interface/window_flags.h"

// Defines the per-window flag words, which start at zero, and the table naming their bits; the
// index of a name is the number of its bit.
u32 window_flag[WINDOW_FLAG_WINDOWS];
u32 window_mask[WINDOW_FLAG_WINDOWS];

// Entries without an initialiser are null too, so readers must test for null before printing.
const char* const window_flag_desc[WINDOW_FLAG_BITS] = {
    /*  0 */ "Display inven/equip",
    /*  1 */ "Display equip/inven",
    /*  2 */ nullptr,
    /*  3 */ "Display character",
    /*  4 */ "Show visible monsters",
    /*  5 */ "Display IRC messages",
    /*  6 */ "Display messages",
    /*  7 */ "Display overhead view",
    /*  8 */ "Display monster recall",
    /*  9 */ "Display object recall",
    /* 10 */ nullptr,
    /* 11 */ "Display snap-shot",
    /* 12 */ nullptr,
    /* 13 */ nullptr,
    /* 14 */ "Display borg messages",
    /* 15 */ "Display borg status",
    // 16-31 have no view.
};
