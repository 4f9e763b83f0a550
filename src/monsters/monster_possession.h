// Monsters that possess the bodies of others.
#pragma once

// A monster whose host body died returns to its own race.
void deincarnate_monster(int m_idx);
