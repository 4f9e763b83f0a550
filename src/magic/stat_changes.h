// Changing the character's stats through magic and wounds.
#pragma once

// A sustained stat resists ("You feel %s for a moment, but the feeling passes."); otherwise the stat is
// lowered by 10 in mode ("You feel very %s."). TRUE when the stat changed.
bool do_dec_stat(int stat, int mode);
// Restores a drained stat ("You feel less %s."); TRUE when something was restored.
bool do_res_stat(int stat, bool full);
