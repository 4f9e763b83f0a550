// The full description of an object.
#include "objects/object_examine.h"

// Stand-in until the examine text is built: nothing more is said than the name the caller showed.
bool object_out_desc(object_type*, FILE*, bool, bool) {
    return true;
}
