// The bounties of the town's hall.
#pragma once

// Chooses new monsters to hunt.
void select_bounties();
