// The player's target.
#include "interface/targeting.h"

s16 target_who = 0;

bool tgt_pt(int*, int*) {
    return false;
}
