// Stand-in until the end screens are built: a living character is saved; a dead one gets nothing more.
#include "interface/game_end.h"

#include "game/game_state.h"
#include "game/savefile.h"

void close_game() {
    if (!player_dead) save_game();
}
