// The player's piety with the gods.
#include "player/piety.h"

void inc_piety(int, int) {}
