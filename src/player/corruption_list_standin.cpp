// Stand-in until the module's corruption list is read: the character has none, so none is listed.
#include "player/corruptions.h"

bool has_any_corruption() {
    return false;
}

void dump_corruptions(FILE*, bool) {}
