// Interrupting repeated actions (stand-in: see the header).
#include "cave/disturb.h"

void disturb(int, int) {}
