// Monsters that gain levels.
#pragma once

// Raises the monster's level to match its experience.
void raise_monster_level(int m_idx);
