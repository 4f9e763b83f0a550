// Gods and piety as the player's other calculations read them.
#pragma once

// max scaled by the wisdom index: max × stat_ind[WIS] / 37.
int wisdom_scale(int max);
