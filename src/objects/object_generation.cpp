// Random objects and gold, as monster drops ask for them.
#include "objects/object_generation.h"

s16 coin_type = 0;

bool make_object(object_type*, bool, bool, obj_theme) {
    return false;
}

bool make_gold(object_type*) {
    return false;
}
