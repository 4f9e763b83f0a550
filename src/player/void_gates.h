// Void gates: a gate that drops the player elsewhere on the level, and one that leads to another place.
#pragma once

#include "foundation/types.h"

// Where a gate to another place leads: the linked exit, the overworld cell, the arrival grid, and the
// dungeon type and level.
struct void_exit_type {
    s16 linked;
    s16 wild_x, wild_y;
    s16 arrival_x, arrival_y;
    s16 level;
    byte dungeon;
};

#define VOID_EXIT_COUNT 2
extern const void_exit_type void_exit_table[VOID_EXIT_COUNT];

// Steps through the gate under the player; FALSE when there is none (or it leads nowhere).
bool void_gate_step();
