// Stand-ins until these commands are built: each says so and takes no time.
#include "objects/commands.h"

#include "game/command_standin.h"

void do_cmd_activate() { command_not_available("Activating an item"); }
void do_cmd_aim_wand() { command_not_available("Aiming a wand"); }
void do_cmd_use_staff() { command_not_available("Using a staff"); }
void do_cmd_zap_rod() { command_not_available("Zapping a rod"); }
