// Stand-ins until these commands are built: each says so and takes no time.
#include "objects/commands.h"

#include "game/command_standin.h"

void do_cmd_command_line() { command_not_available("The command line"); }
void do_cmd_target() { command_not_available("Targeting"); }
void do_cmd_identify_symbol() { command_not_available("Identifying a symbol"); }
void do_cmd_locate() { command_not_available("Looking at the map"); }
void do_cmd_look() { command_not_available("Looking around"); }
void do_cmd_sense_grid_mana() { command_not_available("Sensing the mana of a grid"); }
void do_cmd_command_line_help() { command_not_available("The command line help"); }
