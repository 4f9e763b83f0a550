// Interrupting what the player repeats.
#pragma once

// Ends command repetition, resting and running; with stop_search also searching. The second argument
// is not read.
void disturb(int stop_search, int unused = 0);
