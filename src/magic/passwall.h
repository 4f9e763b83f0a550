// Passing through walls.
#pragma once

// Carries the player through walls along dir to the first grid that is no wall, or, when the level's
// permanent edge or its end comes first, into the last rock passed, which becomes floor (10d8 damage
// unless safe). FALSE, without moving, when refused or when no grid on the way could take the player.
bool passwall(int dir, bool safe);
