// The sound-flow map: how many steps each grid near the player lies from the player, for monsters to
// home in on.
#pragma once

// Grids this many steps out are marked but not expanded.
#define MONSTER_FLOW_DEPTH 32

// The current pass (0..255): a grid's `when` equal to it means its `cost` is fresh.
extern int flow_n;

// Rebuilds the flow map around the player (only with flow_by_sound on and the temporary list free).
void update_flow();
// Clears every grid's cost and age.
void forget_flow();
