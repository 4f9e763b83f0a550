// The options screens. Stand-in until they are built: no option is changed.
#include "interface/options_menu.h"

void do_cmd_options_aux(int, const char*) {}
