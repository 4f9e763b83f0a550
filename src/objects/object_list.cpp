// The list of objects on the level and in monsters' hands.
#include "objects/object_list.h"

u16 max_o_idx;
object_type* o_list = nullptr;
s16 o_max = 1;
