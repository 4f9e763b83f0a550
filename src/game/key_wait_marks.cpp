// Clearing the game driver's marks when the game waits for a key (a stand-in until the driver exists).
#include "game/key_wait_marks.h"

void game_clear_key_wait_marks() {}
