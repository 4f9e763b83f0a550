// Stand-in until picking up is built: what lies on the floor stays there.
#include "objects/pickup.h"

void player_pickup(bool) {}
