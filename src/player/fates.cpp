// The character's fates.
#include "player/fates.h"

fate_type fates[MAX_FATES];
