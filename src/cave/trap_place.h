// Putting traps on grids and chests, and a trapped door revealing itself.
#pragma once

#include "objects/object_type.h"

// Where a trap kind may be put (tr_info flags).
#define TRAP_CHEST 0x00000001
#define TRAP_DOOR 0x00000002
#define TRAP_FLOOR 0x00000004
// The map colour of a found trap of this kind depends on the level.
#define TRAP_XXX4 0x00000008

// The trap door: never on a dungeon's last level nor on a flat level.
#define TRAP_OF_TRAP_DOOR 39

// Draws up to 100 kinds; 0 when none of them was accepted for a grid (or chest) needing `flag`.
int pick_trap_kind(u32 flag, bool allow_trap_door);

// Puts a random trap fit for the depth on a floor or door grid; an earlier trap is replaced.
void place_trap(int y, int x);
// A newly made chest gets a random chest trap (or, near the surface, is known untrapped).
void place_chest_trap(object_type* chest);
// Stores the trap index on a grid that can hold a trap; nothing otherwise.
void set_grid_trap(int y, int x, int t_idx);
// A trapped door handled by the player shows and sets off its trap.
void trigger_door_trap(int y, int x);

// Item filters of the trap-kit command: rods, staffs and wands; potions.
bool is_device_load(const object_type* o_ptr);
bool is_potion_load(const object_type* o_ptr);
