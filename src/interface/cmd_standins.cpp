// Stand-ins until these commands are built: each says so and takes no time.
#include "interface/commands.h"

#include "game/command_standin.h"

void do_cmd_cmovie() { command_not_available("Movie recording"); }
void cmovie_stop() { command_not_available("Movie recording"); }
