// The map commands' steps that movement also takes: disarming, opening and tunnelling at a grid.
#pragma once

// Disarms the known trap at the grid, moving onto it on success; FALSE when nothing was done.
bool disarm_trap_at(int y, int x, int dir, bool do_pickup);
// Opens (or unlocks) the door at the grid; TRUE when the door was acted on.
bool open_door_at(int y, int x);
// Tunnels into the grid; TRUE when the turn was spent on it.
bool tunnel_at(int y, int x, int dir);
