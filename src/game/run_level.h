// One level of play: its preparation, its game turns and the way the player leaves it.
#pragma once

// Runs the current level until the player leaves it, dies or the game stops.
void run_level();
// The pending notice, update, redraw and window work, each only when its word holds bits.
void run_pending_work();
// The connected staircase or shaft the stair commands asked for, under the player, on levels whose
// generator does not place one; the requests are cleared.
void place_connected_stairs();
