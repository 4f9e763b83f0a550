// The built-in quests' set-up routines, which register each quest's hooks.
#pragma once

#include "game/quests.h"

// The random quests (kept by modules that have none of the other built-in quests).
#define QUEST_RANDOM 5

typedef int (*quest_init_fn)(int q_idx);

// The set-up routine of built-in quest q (0 .. QUEST_BUILTIN_COUNT - 1).
quest_init_fn builtin_quest_init(int q);
