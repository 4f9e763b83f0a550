// Stand-in until the overview map is built: the player stays where they are.
#include "magic/wild_mode.h"

#include "game/command_standin.h"

void change_wild_mode() { command_not_available("The overview map"); }
