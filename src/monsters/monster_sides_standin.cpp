// Stand-in until the sides are built: the side each status stands on, nothing more.
#include "monsters/monster_place.h"
#include "monsters/monster_sides.h"

int is_friend(const monster_type* m) {
    switch (m->status) {
    case MSTATUS_ENEMY:
    case MSTATUS_NEUTRAL_M: return -1;
    case MSTATUS_NEUTRAL_P:
    case MSTATUS_FRIEND:
    case MSTATUS_PET:
    case MSTATUS_COMPANION: return 1;
    default: return 0;
    }
}
