// Item sets. Stand-in until the object subsystem builds them: no set gives a bonus.
#include "objects/item_sets.h"

void apply_item_set(const object_type*) {}
