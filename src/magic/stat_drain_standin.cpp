// Stand-in until stat drain is built: every stat holds.
#include "magic/stat_drain.h"

bool do_dec_stat(int, int) {
    return false;
}
