// Stand-in until melee is built.
#include "player/melee.h"

#include "game/command_standin.h"

void melee_attack_grid(int, int, int) { command_not_available("Fighting"); }
