// What the player remembers of monster races: the armour and blow damage known from kills, probing and
// the drops seen.
#pragma once

bool lore_knows_armour(int r_idx);
bool lore_knows_blow_damage(int r_idx, int blow);
// Probing reveals the race's first three flag words.
void probe_monster_lore(int m_idx);
// The race's recall remembers the most items and gold seen dropped.
void learn_monster_drops(int m_idx, int items, int gold);
// The race's recall learns its first three flag words whole.
void probe_monster_lore(int m_idx);
