// The player's view. Stand-ins until the view is built: nothing is seen, so nothing changes.
#include "cave/view.h"

void forget_view() {}
void update_view() {}
void update_monster_light() {}
