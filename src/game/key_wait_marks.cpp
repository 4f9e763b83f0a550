// Clearing the marks of the last save when the game waits for a key.
#include "game/key_wait_marks.h"

#include "game/savefile.h"

void game_clear_key_wait_marks() {
    character_saved = FALSE;
}
