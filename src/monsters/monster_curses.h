// The curses monsters lay on the player's equipment.
#pragma once

// With chance percent, curses a random piece of the first twelve equipment slots (heavily with heavy_chance).
void curse_random_equipment_dg(int chance, int heavy_chance);
// The plain curse: as curse_random_equipment_dg without the strong item curse.
void curse_random_equipment(int chance, int heavy_chance);
