// Bounties. Stand-in until they are built: none is posted.
#include "game/bounties.h"

void select_bounties() {}
