// Interrupting the player's repeated commands, resting and running. Stand-in until the game loop keeps
// any of them: there is nothing to interrupt yet.
#pragma once

void disturb(int stop_search, int unused);
