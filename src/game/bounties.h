// The bounties the town posts on monsters.
#pragma once

// Chooses new bounties.
void select_bounties();
