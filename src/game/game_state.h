// Game-wide state kept with the savefile: the turn counter, the no-overworld setting, the base name.
#pragma once

#include "foundation/types.h"

extern s32 turn;
// The game is played without the overworld.
extern bool no_wilderness_mode;

#define PLAYER_BASE_SIZE 32
// The character's name in the form used for file names.
extern char player_base[PLAYER_BASE_SIZE];

// The quest remembered by the quest stairs.
extern s16 leaving_quest;
