// Stand-in until the player's repeated actions exist: there is nothing to interrupt.
#include "cave/disturb.h"

void disturb(int, int) {}
