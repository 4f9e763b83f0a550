// The automatizer: the player's rules applied to items.
#pragma once

// Applies the rules to every item of the pack, then to the items on the player's grid.
void apply_automatizer_pack();
void apply_automatizer_floor();
