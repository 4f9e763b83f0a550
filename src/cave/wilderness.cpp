// The overworld map and the towns.
#include "cave/wilderness.h"

u16 max_wild_x, max_wild_y;
wilderness_map** wild_map = nullptr;
u16 max_towns, max_real_towns;
town_type* town_info = nullptr;
bool ambush_active;
