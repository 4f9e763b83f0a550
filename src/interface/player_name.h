// The character's name: the prompt on the character sheet.
#pragma once

// Asks for the character's name.
void ask_player_name();
// Cleans player_base in place; set_savefile also derives the savefile's name from it.
void process_player_name(bool set_savefile);
