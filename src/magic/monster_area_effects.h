// Effects on the monsters of an area: probing and the other effects that reach every monster in view.
#pragma once

// Tells the player what the monster is and what it has left.
void probe_monster(int m_idx);
// Wakes and hastens the monsters in the player's view and angers the player's neutral neighbours; who (a
// monster index, or 0) is left alone.
void aggravate_monsters(int who);
