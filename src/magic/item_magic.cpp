// Magic worked on items.
#include "magic/item_magic.h"

// Stand-in until item magic is built: nothing is added.
void add_random_resistance(object_type*, int, int) {}
