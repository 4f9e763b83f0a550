// The arena: its opponents, its building actions and the clearing of timed effects before a fight.
#pragma once

#include "foundation/types.h"

#define ARENA_MONSTERS 29

// The opponent race for each number of arena wins.
extern s16 arena_monsters[ARENA_MONSTERS];

// Codes 8 (challenge board), 9 (the arena's help) and 10 (entering).
void arena_action(int code);
// The gate of the arena level, reached through its entrance grid: once the fight is won (`exit_bldg`) the
// player leaves for the town grid the fight was entered from; before that the gate stays shut.
void arena_gate();
// Ends every timed effect a fight in the arena must not carry, silently.
void clear_timed_for_arena();
