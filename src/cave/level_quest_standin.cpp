// Stand-in until quests are placed on levels: no level holds a quest.
#include "cave/level_quest.h"

int get_level_quest(int) {
    return 0;
}
