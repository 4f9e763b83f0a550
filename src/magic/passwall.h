// Passing through walls.
#pragma once

// Carries the player through walls in a direction to the first free grid; TRUE when the player moved.
bool passwall(int dir, bool safe);
