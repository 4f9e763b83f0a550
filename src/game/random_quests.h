// Random quests: one possible quest per dungeon depth.
#pragma once

#include "foundation/types.h"

#define MAX_RANDOM_QUEST 99

struct random_quest_type {
    byte type; // 0 none; else the number of monsters to kill (and the map file's number)
    s16 r_idx; // race of the monsters to kill
    byte done; // 1 once completed
};

extern random_quest_type random_quests[MAX_RANDOM_QUEST];

// Whether the random quest of the current depth is the kind where a band stole a sword.
bool is_sword_random_quest();
