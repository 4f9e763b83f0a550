// Effects on the player's stats and memory.
#pragma once

// Stand-ins until the player-side effects are built: nothing is drained or forgotten (false).
bool do_dec_stat(int stat, int mode);
bool lose_all_info();
