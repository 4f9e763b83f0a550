// The map commands' steps on one grid: doors, digging and traps. Movement takes the open, tunnel and
// disarm steps for its easy options.
#pragma once

// Disarms the known trap at the grid, moving onto it on success; "more" (TRUE: try again).
bool disarm_trap_at(int y, int x, int dir, bool do_pickup);
// Opens (or unlocks) the door at the grid; FALSE for a grid that is not a door, else TRUE.
bool open_door_at(int y, int x);
// Tunnels into the grid; "more".
bool tunnel_at(int y, int x, int dir);

// The steps of the open, close and disarm commands; each returns "more".
bool open_door_step(int y, int x);
bool close_door_step(int y, int x);
bool disarm_monster_trap(int y, int x);
