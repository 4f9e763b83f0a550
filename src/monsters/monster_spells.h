// Monster spells at the player and at other monsters.
#pragma once

// Stand-ins until monster spells are built: no spell is cast (false).
bool monster_cast_at_player(int m_idx);
bool monster_cast_at_monster(int m_idx);
