// The game driver: one game from loading or making the character to its end.
#pragma once

#include "foundation/types.h"

// TRUE when the command line named the savefile to play (savefile_base and savefile_path are set from
// it): the savefile chooser is not shown.
extern bool8 savefile_named;

// Starts a new game (or loads the savefile in savefile_path when new_game is false) and plays it; ends
// the program through quit.
[[noreturn]] void play_game(bool new_game);

// The divine resurrection: TRUE when the character's god raises them back from the grave.
bool god_revives_player();
// The character's own preference files (race, speciality and name) and automatizer rules.
void load_character_prefs();
// Operations without effect here: after the options change, and when a game ends.
void stub_options_changed(byte reserved_flag);
void stub_game_over();
