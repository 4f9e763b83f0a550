// Bounties. Stand-ins until the town services are built: none is posted and none collected.
#include "game/bounties.h"

u32 bounty_count = 0;

void select_bounties() {}
