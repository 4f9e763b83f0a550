// Stand-ins until these commands are built: each says so and takes no time.
#include "interface/commands.h"

#include "game/command_standin.h"

void do_cmd_debug() { command_not_available("Debug commands"); }
