// The symbol query (which monster races a character stands for, with their recall) and the monster
// research service of a town building.
#pragma once

#include "foundation/types.h"

// Sort hooks for a list of race numbers (u the u16 list, v the u16 sort mode): entry a orders before or
// with entry b. Mode 4 and up compares player kills, 3 and up all kills, 2 and up level, 1 and up
// experience; ties fall to the race number.
bool race_sort_compare(void* u, void* v, int a, int b);
void race_sort_swap(void* u, void* v, int a, int b);

// The race's one-line title on row 0.
void show_race_title(int r_idx);

// The research service: FALSE when a race's full recall was shown (the service was used), else TRUE.
bool research_monster();
