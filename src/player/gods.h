// Gods and piety as the player's other calculations read them.
#pragma once

// max scaled by the wisdom index: max × stat_ind[WIS] / 37.
int wisdom_scale(int max);

// Changes the piety toward god by amount, when the player follows that god.
void inc_piety(int god, int amount);
