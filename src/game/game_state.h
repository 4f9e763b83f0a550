// The game driver's state that other subsystems consult, kept with the savefile where it lasts.
#pragma once

#include "foundation/types.h"

// Set when the first level is about to run: from then on messages are recorded and redraws happen.
extern bool8 character_ready;

extern s32 turn;
// The game is played without the overworld.
extern bool no_wilderness_mode;

#define PLAYER_BASE_SIZE 32
// The character's name in the form used for file names.
extern char player_base[PLAYER_BASE_SIZE];

// The quest remembered by the quest stairs.
extern s16 leaving_quest;

// Wizard (debug) mode is on.
extern bool8 wizard;
// Chosen at a new game and saved: the flavours are shuffled from it.
extern u32 seed_flavor;
