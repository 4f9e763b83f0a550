// Stand-ins until the map commands are built: nothing is disarmed, opened or dug.
#include "player/map_commands.h"

#include "game/command_standin.h"

bool disarm_trap_at(int, int, int, bool) {
    command_not_available("Disarming");
    return false;
}

bool open_door_at(int, int) {
    command_not_available("Opening a door");
    return false;
}

bool tunnel_at(int, int, int) {
    command_not_available("Tunnelling");
    return false;
}
