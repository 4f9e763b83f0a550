// The piety of the god the player worships.
#include "player/piety.h"

// Stand-in until gods are built: piety does not change.
void inc_piety(int, s32) {}
