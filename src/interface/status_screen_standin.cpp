// Stand-in until the character status screen is built: it says so and changes nothing.
#include "game/command_standin.h"
#include "interface/commands.h"

void do_cmd_status_screen() {
    command_not_available("The status screen");
}
