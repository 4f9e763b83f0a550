// What the sidebar and the recall windows follow.
#pragma once

#include "foundation/types.h"

// The monster whose health the sidebar shows, 0 none.
extern s16 health_who;

// Follows monster m_idx in the health bar; 0 stops.
void health_track(int m_idx);
