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
// Set while a full-screen view owns the display: map and sidebar redraws wait until it closes.
extern bool screen_busy;
// Set for the first recalculation of a new level, so that changes it finds print nothing.
extern bool quiet_update;
// Set at the first start, so that the powers the character already has are not announced.
extern bool quiet_powers;
// Set once the character has died; cleared again by a resurrection.
extern bool player_dead;
// dun_level when the level loop last started a level: which way the player came.
extern s16 old_dun_level;
// The energy the command just run takes; the dispatcher clears it before each command.
extern s32 energy_use;
