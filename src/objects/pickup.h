// Picking up what lies under the player after a move.
#pragma once

// Missiles into the quiver, the automatizer, gold, then picking up (pickup) or listing the floor.
void player_pickup(bool pickup);
