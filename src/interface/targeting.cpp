// The target state (stand-in: see the header).
#include "interface/targeting.h"

s16 target_who = 0;
s16 target_row = 0;
s16 target_col = 0;

bool target_okay() {
    return target_who < 0;
}
