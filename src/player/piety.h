// The player's piety with the gods.
#pragma once

// Stand-in until gods and piety are built: piety does not change.
void inc_piety(int god, int amount);
