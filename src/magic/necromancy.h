// Necromancy: the info texts of its powers and what becoming undead does.
#pragma once

// Fills the text (80 characters with its end) shown after a row of the necromancy list.
void necro_info(char* out, int row);
// The player becomes undead until the kills are made; full hit points of an undead body.
void necro_become_undead(int kills);
