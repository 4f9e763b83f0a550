// Room space on the block map (stand-in: see the header).
#include "cave/room_space.h"

bool alloc_room_space(int, int, bool, int, int, int*, int*) {
    return false;
}
