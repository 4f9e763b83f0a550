// One level of play: its preparation, its game turns and the way the player leaves it.
#pragma once

// Runs the current level until the player leaves it, dies or the game stops.
void run_level();
// The pending notice, update, redraw and window work, each only when its word holds bits.
void run_pending_work();
