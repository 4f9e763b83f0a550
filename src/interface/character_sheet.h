// The character sheet and the name prompt.
#pragma once

// Draws the character sheet in the mode (0 the main page, 1 the history page).
void display_player(int mode);
// Asks for the character's name.
void ask_player_name();
