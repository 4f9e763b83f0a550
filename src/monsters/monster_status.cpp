// Monster sides. Stand-ins until the monster subsystem builds them: the side rules are the listed ones
// without the piety of the change; no monster breeds, teleports or changes race.
#include "monsters/monster_status.h"

#include "monsters/monster_place.h"
#include "monsters/monster_type.h"

int is_friend(const monster_type* m) {
    if (m->status <= MSTATUS_NEUTRAL_M) return -1;
    return m->status == MSTATUS_NEUTRAL ? 0 : 1;
}

bool change_side(monster_type* m) {
    switch (m->status) {
    case MSTATUS_COMPANION:
        return false;
    case MSTATUS_NEUTRAL_P:
        m->status = MSTATUS_NEUTRAL_M;
        return true;
    case MSTATUS_NEUTRAL_M:
        m->status = MSTATUS_NEUTRAL_P;
        return true;
    case MSTATUS_FRIEND:
    case MSTATUS_PET:
        m->status = MSTATUS_ENEMY;
        return true;
    default:
        return true;
    }
}

bool breed_monster(int, bool, bool) {
    return false;
}
void teleport_away(int, int) {}
int polymorph_monster_at(int, int) {
    return 0;
}
