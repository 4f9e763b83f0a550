// Stand-ins until these commands are built: each says so and takes no time.
#include "magic/commands.h"

#include "game/command_standin.h"

void do_cmd_pray() { command_not_available("Praying"); }
