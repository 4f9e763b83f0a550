// Stand-in until tracking is built: there is no health bar to follow.
#include "cave/tracking.h"

void health_track(int) {}
