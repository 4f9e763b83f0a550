// Monster melee against the player and against other monsters.
#pragma once

// Stand-ins until monster melee is built: the blows land nowhere; false (the attacker goes on).
bool monster_attack_player(int m_idx, int divis);
bool monster_attack_monster(int m_idx, int t_idx);
