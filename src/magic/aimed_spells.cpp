// Spells aimed in a direction.
#include "magic/aimed_spells.h"

bool fire_ball(int, int, int, int) {
    return false;
}
