// The sound and scent flow that monsters follow to the player.
#pragma once

// Recomputes the flow from the player's grid.
void update_flow();
