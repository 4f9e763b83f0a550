// Stand-ins until curse effects are built: nothing happens and no demon comes.
#include "magic/item_curses.h"
#include "magic/player_effects.h"

void apply_ty_curse() {}
void apply_dg_curse() {}
void summon_hi_demons() {}

