// Whether the player sees, senses or knows of each monster.
#pragma once

// Stand-in until monster visibility is built: the monster stays unseen.
void update_monster_view(int m_idx, bool full);
