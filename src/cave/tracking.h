// What the sidebar and the recall windows follow: the tracked monster.
#pragma once

#include "foundation/types.h"

// The monster whose health bar the sidebar shows, 0 none.
extern s16 tracked_monster;

// Stand-in until the tracking unit is built: follows the monster and asks for the health bar's redraw.
void track_monster_health(int m_idx);
