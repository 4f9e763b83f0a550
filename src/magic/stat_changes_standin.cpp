// Stand-ins until stat magic is built: stats neither fall nor come back.
#include "magic/stat_changes.h"

bool do_res_stat(int, bool) { return false; }
