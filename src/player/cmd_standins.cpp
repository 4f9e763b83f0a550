// Stand-ins until these commands are built: each says so and takes no time.
#include "player/commands.h"

#include "game/command_standin.h"

void do_cmd_altar() { command_not_available("Worshipping at an altar"); }
void do_cmd_pet() { command_not_available("Commanding pets"); }
void do_cmd_chat() { command_not_available("Chatting"); }
void do_cmd_fire() { command_not_available("Firing a missile"); }
void do_cmd_boomerang() { command_not_available("Throwing a boomerang"); }
void do_cmd_throw() { command_not_available("Throwing"); }
void do_cmd_engrave() { command_not_available("Engraving"); }
void do_cmd_give() { command_not_available("Giving an item"); }
void do_cmd_immovable_special() { command_not_available("Moving while immovable"); }
