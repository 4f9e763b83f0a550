// The projection pass over the player. Not written yet: the pass changes nothing and notices nothing.
#include "magic/project_player.h"

bool project_player(int, int, int, int, int, int, int) {
    return false;
}
