// Stand-in until the level can be forgotten: nothing is remembered yet.
#include "cave/map_area.h"

void wiz_dark() {}
