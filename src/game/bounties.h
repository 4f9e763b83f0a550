// The bounties the town posts on monsters, and the corpses sold at the bounty office.
#pragma once

#include "foundation/types.h"

// Stand-in until the town services count them: always 0.
extern u32 bounty_count;
// Chooses new bounties.
void select_bounties();
