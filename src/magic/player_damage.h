// Damage to the player.
#pragma once

// Stand-in until damage to the player is built: the stat does not change (false).
bool dec_stat(int stat, int amount, int permanent);
