// What each terminal window shows: its word of window flags, and the names of the flag bits.
#pragma once

#include "foundation/types.h"

#define WINDOW_FLAG_WINDOWS 8
#define WINDOW_FLAG_BITS 32

// Bit n set: the window shows view n. Window 0 is the main terminal.
extern u32 window_flag[WINDOW_FLAG_WINDOWS];
// Which flags a window may hold.
extern u32 window_mask[WINDOW_FLAG_WINDOWS];
// The name of each bit; NULL for a bit without a view.
extern const char* const window_flag_desc[WINDOW_FLAG_BITS];
