// The score of a character: the points of the high-score record and of the living character's preview.
#pragma once

#include "foundation/types.h"

// The points the score record holds at most: it keeps them in nine digits, and its text order is their
// numeric order only below 10^9.
#define TOTAL_POINTS_MAX 999999999

// Reads the player, the options, the depths, quests, kinds and races; changes nothing. Worked in 64 bits
// and held to 0..TOTAL_POINTS_MAX.
s32 compute_total_points();
