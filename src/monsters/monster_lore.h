// What the player remembers of monster races.
#pragma once

// The race's recall remembers the most items and gold seen dropped.
void learn_monster_drops(int m_idx, int items, int gold);
