// Stand-in until teleportation is built: the player and monsters stay where they are.
#include "magic/teleport.h"

void teleport_player(int) {}
void teleport_player_to(int, int) {}
void teleport_player_level() {}
void teleport_away(int, int) {}
