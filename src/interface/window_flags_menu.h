// The window-flags grid: which sub-window shows which view.
#pragma once

#include "foundation/types.h"

// The interactive grid of windows against flags. On leaving, every window whose word changed is cleared
// (its views come with the next pending window pass), and a window given views the front end has no
// room for is named once with the size it needs.
void do_cmd_window_flags();

// One key of the grid applied to the words and the cursor (window x, flag y); false for Escape.
bool window_flags_key(char key, u32 words[], int* x, int* y);
