// Stand-ins until these commands are built: each says so and takes no time.
#include "player/commands.h"

#include "game/command_standin.h"

void do_cmd_altar() { command_not_available("Worshipping at an altar"); }
void do_cmd_pet() { command_not_available("Commanding pets"); }
void do_cmd_chat() { command_not_available("Chatting"); }
void do_cmd_give() { command_not_available("Giving an item"); }
void do_cmd_immovable_special() { command_not_available("Moving while immovable"); }
