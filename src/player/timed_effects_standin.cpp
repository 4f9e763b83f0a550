// Stand-in until the timed states are built: the counters are set, with no message or side work.
#include "player/player_type.h"
#include "player/timed_effects.h"

namespace {
bool set_counter(s16* counter, int v) {
    if (v < 0) v = 0;
    if (v > 10000) v = 10000;
    bool changed = *counter != v;
    *counter = (s16)v;
    return changed;
}
} // namespace

