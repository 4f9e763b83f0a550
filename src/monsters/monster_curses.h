// The curses monsters lay on the player's equipment.
#pragma once

// With chance percent, curses a random one of the first twelve equipment slots; heavily, with
// heavy_chance percent, when it is an artifact or ego item. A blessed item may resist.
void curse_random_equipment(int chance, int heavy_chance);
// The same, and the item also takes the strong curse whose effects spread.
void curse_random_equipment_dg(int chance, int heavy_chance);
// The plain curse: as curse_random_equipment_dg without the strong item curse.
void curse_random_equipment(int chance, int heavy_chance);
