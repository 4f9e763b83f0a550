// The monster blows the player strikes with: those of a carried symbiote and those of a worn monster body.
#pragma once

// The symbiote in the carry slot strikes the monster m_idx at (y, x) with its race's four blows.
// fear and dead are the caller's and are left as they are.
void symbiote_attack(int m_idx, bool* fear, bool* dead, int y, int x);
// A worn monster body without weapons strikes with its race's blows, at most num_blow of them.
void body_monster_attack(int m_idx, bool* fear, bool* dead, int y, int x);
