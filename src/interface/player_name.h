// The character's name as used for files.
#pragma once

// Cleans player_base in place; set_savefile also derives the savefile's name from it.
void process_player_name(bool set_savefile);
