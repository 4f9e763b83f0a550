// Stand-ins until these commands are built: each says so and takes no time.
#include "magic/commands.h"

#include "game/command_standin.h"

void do_cmd_power() {
    command_not_available("Using a power");
}
