// Stand-in until teleportation is built: the player stays where they are.
#include "magic/teleport.h"

void teleport_player(int) {}
