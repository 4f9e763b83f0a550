// Random objects: the kind draw, its filters, and making objects and gold.
#include "objects/object_generation.h"

bool (*get_obj_num_hook)(int k_idx) = nullptr;
obj_theme current_obj_theme = {};
byte kind_legal_prepared = 0;
s16 coin_type = 0;

int get_obj_num_prep() {
    return 0;
}

s16 get_obj_num(int) {
    return 0;
}

bool kind_is_legal(int) {
    return false;
}

bool make_object(object_type*, bool, bool, obj_theme) {
    return false;
}

bool make_gold(object_type*) {
    return false;
}
