// Stand-ins until curse effects are built: nothing happens and no demon comes.
#include "magic/item_curses.h"

void apply_ty_curse() {}

void summon_hi_demons() {}
