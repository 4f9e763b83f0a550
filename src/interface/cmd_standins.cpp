// Stand-ins until these commands are built: each says so and takes no time.
#include "interface/commands.h"

#include "game/command_standin.h"

void do_cmd_debug() { command_not_available("Debug commands"); }
void do_cmd_quest_status() { command_not_available("The quest status"); }
void do_cmd_pref() { command_not_available("Preference lines"); }
void do_cmd_macro_record() { command_not_available("Recording a keyboard macro"); }
void do_cmd_visuals() { command_not_available("The visuals screen"); }
void do_cmd_colors() { command_not_available("The colours screen"); }
void do_cmd_macros() { command_not_available("The macro screen"); }
void do_cmd_knowledge() { command_not_available("The knowledge screens"); }
