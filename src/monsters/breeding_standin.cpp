// Stand-in until breeding is built: no monster breeds.
#include "monsters/monster_status.h"

bool breed_monster(int, bool, bool) {
    return false;
}
