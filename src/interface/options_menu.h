// The options screens: the menu, its pages of yes/no options, the cheat and autosave pages.
#pragma once

#include "foundation/types.h"

// The options menu (the '=' command, and the stores' and buildings' menus).
void do_cmd_options();
// One page of the option table for changing; on a read-only page the options are only shown.
void do_cmd_options_aux(int page, const char* title, bool read_only = false);
// The six cheat options; setting one to yes marks the game in noscore.
void do_cmd_cheat_options(const char* title);
// The two autosave options and the period of the timed autosave ('F').
void do_cmd_autosave_options(const char* title);
// The period after this one in 0, 50, 100, 250, 500, 1000, 2500, 5000, 10000, 25000, 0; any other gives 0.
s16 next_autosave_freq(s16 period);
