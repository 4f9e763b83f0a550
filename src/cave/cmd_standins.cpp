// Stand-in until the full map is built.
#include "cave/map_draw.h"

#include "game/command_standin.h"

void do_cmd_full_map() { command_not_available("The full map"); }
