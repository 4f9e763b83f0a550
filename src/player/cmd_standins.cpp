// Stand-ins until these commands are built: each says so and takes no time.
#include "player/commands.h"

#include "game/command_standin.h"

void do_cmd_immovable_special() { command_not_available("Moving while immovable"); }
