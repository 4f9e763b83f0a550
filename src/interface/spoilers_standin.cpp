// Stand-in until the spoiler files are built: the menu says so and writes nothing.
#include "game/command_standin.h"
#include "interface/commands.h"

void do_cmd_spoilers() {
    command_not_available("Spoiler files");
}
