// The game driver's entry: plays a game until the program ends.
#pragma once

// Starts a new game (or loads the savefile in savefile_path when new_game is false) and plays it; ends
// the program through quit.
[[noreturn]] void play_game(bool new_game);
