// Stand-in until fates are made: no fate is created.
#include "player/fates.h"

void gain_fate(int) {}
