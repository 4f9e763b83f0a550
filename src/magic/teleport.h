// Teleportation and finding places near the player.
#pragma once

#include "foundation/types.h"

// Where the last teleportation ended; -1 none.
extern s16 last_teleportation_y, last_teleportation_x;

// A random free grid near the player, at a distance around dis; false (y, x unchanged) when none.
bool get_pos_player(int dis, int* y, int* x);

// Moves the player to a random free floor grid within dis.
void teleport_player(int dis);
