// Stand-ins until the monster subsystem builds them: no monster breeds, teleports or changes race.
#include "monsters/monster_status.h"

bool breed_monster(int, bool, bool) {
    return false;
}
int polymorph_monster_at(int, int) {
    return 0;
}
