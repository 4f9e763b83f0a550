// Item sets: the bonuses a set's worn pieces give together.
#include "objects/item_sets.h"

// Stand-in until wearing set pieces is counted: no piece is worn, so no set gives a bonus.
bool item_set_flags(int, int, u32*, u32*, u32*, u32*, u32*, u32*) {
    return false;
}
