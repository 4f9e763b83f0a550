// The game driver's entry.
#include "game/play_game.h"

#include "foundation/colors.h"
#include "foundation/exits.h"
#include "foundation/inkey.h"
#include "foundation/screen_text.h"
#include "foundation/term.h"

// No game loop exists yet: the player is told so, and the program ends once a key is pressed.
void play_game(bool new_game) {
    (void)new_game;
    Term_clear();
    prt("Vyre has started, but no game can be played yet.", 1, 2);
    prt("[Press any key to end]", 23, 27);
    Term_refresh();
    inkey();
    quit(nullptr);
}
