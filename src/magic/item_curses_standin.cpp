// Stand-ins until curse effects are built: nothing happens.
#include "magic/item_curses.h"
#include "magic/player_effects.h"

void apply_ty_curse() {}
void apply_dg_curse() {}
