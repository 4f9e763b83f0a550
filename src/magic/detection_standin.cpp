// Stand-ins until detection is built: nothing is found.
#include "magic/detection.h"

bool detect_traps(int) { return false; }
bool detect_doors(int) { return false; }
bool detect_stairs(int) { return false; }
bool detect_treasure(int) { return false; }
bool detect_objects_gold(int) { return false; }
bool detect_objects_normal(int) { return false; }
bool detect_monsters_invis(int) { return false; }
