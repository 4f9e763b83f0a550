// Stand-ins until room light is built: darkness falls on nothing.
#include "magic/earthquake.h"

void unlite_room(int, int) {}

bool unlite_area(int, int) {
    return true;
}
