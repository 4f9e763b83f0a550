// The built-in quests' records as start-up copies them into the quest table.
#pragma once

#include "game/quests.h"

// Every field but `init`, which start-up sets by the module's answers.
extern const quest_type builtin_quest_records[QUEST_BUILTIN_COUNT];
