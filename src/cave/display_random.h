// Random numbers for what is only shown (shimmering, hallucination): a generator of their own, so
// drawing the map never changes the game's sequence.
#pragma once

#include "foundation/types.h"

void display_rand_seed(u32 seed);
// 0 .. n - 1; 0 when n is 1 or less.
int display_rand(int n);
