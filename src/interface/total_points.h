// The score of a character: the points of the high-score record and of the living character's preview.
#pragma once

#include "foundation/types.h"

// Reads the player, the options, the depths, quests, kinds and races; changes nothing. Worked in 64 bits
// and held to the 32-bit range rather than wrapping; the score record holds what its field can show.
s32 compute_total_points();
