// The player's turn: the repetition state a disturbance ends.
#pragma once

#include "foundation/types.h"

// Repetitions left of the current command (0 none).
extern s16 command_repeat;
// Turns of rest left, or a negative resting mode (0 not resting).
extern s16 resting;
