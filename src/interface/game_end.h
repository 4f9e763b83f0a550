// The end of a game: the closing sequence, the death screens and the panic save.
#pragma once

#include "game/game_end_state.h"
#include "game/game_state.h"

// The end of a game's names for the game driver's state; each is the driver's own variable, so
// either name reads and sets the one flag.
extern bool8& character_dead;               // player_dead: dead or given up
extern bool8& game_running;                 // game_in_progress
extern bool8& autosave_running;             // autosave_in_progress
extern char (&death_cause)[DIED_FROM_SIZE]; // died_from

// Set once close_game has saved the character: a panic save after it has nothing to add.
extern bool8 closing_save_done;

// Run once after the game loop: saves a living character (offering to try again when the save fails),
// or saves a dead one as dead, buries it and enters its score. The caller then ends the program.
void close_game();
// The death screens: everything carried and at home made known, the offer to write character dumps,
// then the sheet, the equipment, the pack and each home's pages; Escape ends them at any prompt.
void show_death_info();
// The panic save to the savefile's ".pnc" companion; never returns.
[[noreturn]] void emergency_save();
