// Mindcraft: the powers of the mind, picked from their list and paid in mana (do_cmd_mindcraft is
// among the skill actions).
#pragma once

// The info text (80 characters with its end) of a mindcraft row at the player's skill.
void mindcraft_info(char* out, int row);
