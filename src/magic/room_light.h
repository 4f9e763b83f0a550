// Lighting and darkening the room around the player.
#pragma once

// A weak light or darkness ball of radius rad on the player, then the player's room; always true.
bool lite_area(int dam, int rad);
bool unlite_area(int dam, int rad);
