// Hurting and healing the player.
#pragma once

// Damages the player; the cause (up to 80 characters) becomes died_from when the player dies, and the
// death sets player_dead and leaving.
void take_hit(int damage, const char* cause);
// Heals n hit points, at most to mhp; FALSE when already at full health.
bool hp_player(int n);
// Restores lost experience; FALSE when none was lost.
bool restore_level();
