// Effects on the monsters of an area: probing and the other effects that reach every monster in view.
#pragma once

// Tells the player what the monster is and what it has left.
void probe_monster(int m_idx);
// Wakes and hastens the monsters around the player; who (a monster index, or 0) is left alone.
void aggravate_monsters(int who);
// Damages every undead monster in view; true when any was hit.
bool dispel_undead(int dam);
// Remove a chosen symbol from the level, or every non-unique monster near the player.
bool genocide(bool player_cast);
bool mass_genocide(bool player_cast);
