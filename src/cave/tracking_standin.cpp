// Stand-in until tracking is built: the followed monster is remembered; no bar is drawn for it.
#include "cave/tracking.h"

s16 health_who = 0;

void health_track(int m_idx) { health_who = s16(m_idx); }
