// Random quests. The table exists and is empty until new games draw their quests.
#include "game/random_quests.h"

#include "cave/level_state.h"

random_quest_type random_quests[MAX_RANDOM_QUEST];

bool is_sword_random_quest() {
    static const int sword_kinds[] = {20, 13, 15, 16, 9, 17, 18, -1};
    if (dun_level < 0 || dun_level >= MAX_RANDOM_QUEST) return false;
    for (int i = 0; sword_kinds[i] != -1; i++)
        if (random_quests[dun_level].type == sword_kinds[i]) return true;
    return false;
}
