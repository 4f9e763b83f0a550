// Stand-in until the buildings are built: there are no bounties.
#include "game/bounties.h"

void select_bounties() {}
