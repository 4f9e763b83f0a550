// Monster spells at the player and at other monsters.
#pragma once

// The monster may spend its turn on a spell at the player, or at another monster; true when it did
// (cast, failed or disrupted).
bool monster_cast_at_player(int m_idx);
bool monster_cast_at_monster(int m_idx);
