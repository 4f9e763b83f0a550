// Stand-in until restoring drained experience is built: nothing is restored.
#include "magic/player_damage.h"

bool restore_level() { return false; }
