// Item sets: the bonuses a set's worn pieces give together.
#include "objects/item_sets.h"

// Stand-in until wearing set pieces is counted: no piece is worn, so no set gives a bonus.
bool item_set_flags(int, int, u32*, u32*, u32*, u32*, u32*, u32*) {
    return false;
}

// Stand-in until wearing set pieces is counted: no piece was counted as worn.
bool remove_set_piece(int, int) {
    return false;
}

// Stand-in until wearing set pieces is counted: no piece is worn, so nothing is added.
bool apply_item_set(int, int) {
    return false;
}

// Stand-in until objects that learn are built: a level brings nothing.
void object_gain_level(object_type*) {}
