// Building the level the player is about to enter.
#pragma once

// Builds the level for dun_level in current_dungeon_idx and puts the player on it.
void generate_level();
