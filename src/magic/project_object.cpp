// The projection pass over objects. Not written yet: the pass changes nothing and notices nothing.
#include "magic/project_object.h"

bool project_object(int, int, int, int, int, int) {
    return false;
}
