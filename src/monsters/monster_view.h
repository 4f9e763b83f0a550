// Which monsters the player sees: eyesight, infravision, telepathy, marks; what the player learns of
// their races by it; and the sanity blast of an eldritch horror first seen.
#pragma once

#include "monsters/monster_type.h"

// Recomputes the monster's visibility; full also recomputes its distance to the player.
void update_monster_view(int m_idx, bool full);
// The same for every live monster.
void update_all_monster_views(bool full);
// The sanity blast of the sight of m (or, with necro, of a forbidden book; m may then be null).
void behold_horror(const monster_type* m, bool necro);
