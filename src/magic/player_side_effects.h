// Effects on the player's stats, experience and memory.
#pragma once

// Drains the stat unless it is sustained ("for a moment" then, still TRUE); mode as for dec_stat.
bool do_dec_stat(int stat, int mode);
// Forgets the identification of every item not mentally examined, and the map; always TRUE.
bool lose_all_info();
