// The end of a game.
#pragma once

// Saves a living character, or buries a dead one and enters the score; the caller then ends the program.
void close_game();
