// Stand-ins until curse effects are built: nothing happens.
#include "magic/item_curses.h"

void apply_ty_curse() {}
