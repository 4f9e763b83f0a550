// Stand-in until disarming is built: nothing is disarmed.
#include "player/map_commands.h"

#include "game/command_standin.h"

bool disarm_trap_at(int, int, int, bool) {
    command_not_available("Disarming");
    return false;
}
