// Bounties collected (stand-in: see the header).
#include "game/bounties.h"

u32 bounty_count = 0;
