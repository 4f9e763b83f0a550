// What the game clears each time it waits for a key.
#pragma once

// A save made before this wait no longer stands for the game as it is now. Ctrl-C is an ordinary key
// once the game runs, so there is no interrupt count to clear.
void game_clear_key_wait_marks();
