// Stand-in until the one-line aimed spells are built: no wall turns to mud, and nothing is noticed.
#include "magic/aimed_spells.h"

bool wall_to_mud(int) {
    return false;
}
