// Stand-in until the stores are built.
#include "game/store_commands.h"

#include "game/command_standin.h"

void do_cmd_enter_store() { command_not_available("Entering a store"); }
