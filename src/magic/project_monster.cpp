// The projection pass over monsters. Not written yet: the pass changes nothing and notices nothing.
#include "magic/project_monster.h"

bool project_monster(int, int, int, int, int, int) {
    return false;
}
