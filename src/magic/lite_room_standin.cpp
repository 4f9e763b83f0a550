// Stand-in until room light is built: the room stays as dark as it was.
#include "magic/earthquake.h"

void lite_room(int, int) {}
