// Stand-in until objects are named: the kind's name.
#include "objects/object_desc.h"

#include <cstdio>

#include "gamedata/object_info.h"
#include "objects/object_type.h"

void object_desc_buf(char* buf, const object_type* o_ptr, int, int) {
    const char* name = "something";
    if (o_ptr->k_idx > 0 && o_ptr->k_idx < max_k_idx && k_name) name = k_name + k_info[o_ptr->k_idx].name;
    std::snprintf(buf, OBJECT_DESC_SIZE, "%s", name);
}
