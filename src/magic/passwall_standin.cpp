// Stand-in until passing through walls is built: the wall holds.
#include "magic/passwall.h"

bool passwall(int, bool) { return false; }
