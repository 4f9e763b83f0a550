// Stand-in until the object list's operations are built: deleting an object empties its slot.
#include "objects/object_list.h"

void delete_object_idx(int o_idx) {
    if (o_idx > 0 && o_idx < max_o_idx) o_list[o_idx] = object_type{};
}
