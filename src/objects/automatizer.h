// The automatizer: rules the module's scripts run on the pack and the floor.
#pragma once

// Runs the rules on the objects of the player's grid.
void apply_automatizer_floor();
