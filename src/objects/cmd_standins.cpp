// Stand-ins until these commands are built: each says so and takes no time.
#include "objects/commands.h"

#include "game/command_standin.h"

void do_cmd_command_line() { command_not_available("The command line"); }
void do_cmd_target() { command_not_available("Targeting"); }
void do_cmd_identify_symbol() { command_not_available("Identifying a symbol"); }
void do_cmd_activate() { command_not_available("Activating an item"); }
void do_cmd_eat_food() { command_not_available("Eating"); }
void do_cmd_drink_fountain() { command_not_available("Drinking from a fountain"); }
void do_cmd_cure_meat() { command_not_available("Curing meat"); }
void do_cmd_locate() { command_not_available("Looking at the map"); }
void do_cmd_aim_wand() { command_not_available("Aiming a wand"); }
void do_cmd_cut_corpse() { command_not_available("Cutting a corpse"); }
void do_cmd_look() { command_not_available("Looking around"); }
void do_cmd_quaff_potion() { command_not_available("Quaffing a potion"); }
void do_cmd_read_scroll() { command_not_available("Reading a scroll"); }
void do_cmd_use_staff() { command_not_available("Using a staff"); }
void do_cmd_sense_grid_mana() { command_not_available("Sensing the mana of a grid"); }
void do_cmd_zap_rod() { command_not_available("Zapping a rod"); }
void do_cmd_command_line_help() { command_not_available("The command line help"); }
