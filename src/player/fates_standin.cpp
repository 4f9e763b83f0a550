// Stand-in until fates are dealt: every slot stays free.
#include "player/fates.h"

fate_type fates[MAX_FATES];
