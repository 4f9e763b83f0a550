// Interrupting the player's repeated actions.
#pragma once

// Stops resting, running and repeated commands; stop_search also ends searching.
void disturb(int stop_search, int flush);
