// Monster allocation filters (stand-in: see the header).
#include "monsters/monster_alloc.h"

void choose_mon_num_filter() {}
void get_mon_num_prep() {}
