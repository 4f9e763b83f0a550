// Object values (stand-in: see the header).
#include "objects/object_value.h"

s32 object_value_real(const object_type*) {
    return 0;
}
