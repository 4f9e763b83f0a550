// Stand-in until the view is built: nothing is in view to forget.
#include "cave/view.h"

void forget_view() {}
void forget_monster_light() {}
