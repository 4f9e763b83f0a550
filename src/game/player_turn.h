// The player's phase of a game turn.
#pragma once

#include "foundation/types.h"

// Repetitions left of the current command (0 none).
extern s16 command_repeat;
// Turns of rest left, or a resting mode: REST_UNTIL_DONE, REST_AS_NEEDED (0 not resting).
#define REST_UNTIL_DONE (-1)
#define REST_AS_NEEDED (-2)
extern s16 resting;

// Gives the player energy by speed and, while a whole action's worth is there, performs actions:
// resting, running, repeating the last command or reading a new one.
void process_player();

// Whether wizard mode, or the debug commands, may be used; asks the player unless the game is already
// unscored (or, for the debug commands, in wizard mode).
bool verify_wizard_mode();
bool verify_debug_commands();
