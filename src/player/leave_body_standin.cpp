// Stand-in until possession is built: the player cannot leave the body, and is told so.
#include "player/commands.h"

#include "game/command_standin.h"

bool do_cmd_leave_body(bool) {
    command_not_available("Leaving the body");
    return false;
}
