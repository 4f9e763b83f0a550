// What the player remembers of monster races.
#pragma once

// The race's recall remembers the most items and gold seen dropped.
void learn_monster_drops(int m_idx, int items, int gold);
// The race's recall learns its first three flag words whole.
void probe_monster_lore(int m_idx);
