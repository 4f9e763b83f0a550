// Puts the key input and message state back to how the game starts, for tests that read keys.
#pragma once

// Empties the macro, keymap and trigger tables, the repeat buffer, the message ring and the top line;
// clears the input and command flags, the screen-save depth and the line editor's completion mode;
// sets the options key input and messages read to their defaults.
void input_state_reset();
