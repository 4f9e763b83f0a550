// Stand-in until the projection pass over the player is built: a projection does nothing to the
// player, who notices nothing.
#include "magic/project_player.h"

bool project_player(int, int, int, int, int, int, int) {
    return false;
}
