// Stand-ins until room light is built: the room stays as it is, which is still told as noticed.
#include "magic/room_light.h"

bool lite_area(int, int) { return true; }
bool unlite_area(int, int) { return true; }
