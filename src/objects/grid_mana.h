// Sensing the magic energy of the player's grid.
#pragma once

// How coarsely the mana is shown for a device skill: 1 (exact) to 50.
int grid_mana_precision(int skill_dev);
// The chance of sensing at all, before the draw: the device skill, halved when confused, less a tenth
// of the grid's mana.
int grid_mana_chance(int skill_dev, bool confused, int mana);
