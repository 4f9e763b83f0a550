// Whether one grid can see another.
#include "cave/line_of_sight.h"

bool los(int, int, int, int) {
    return true;
}
