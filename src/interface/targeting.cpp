// The player's target.
#include "interface/targeting.h"

s16 target_who = 0;
