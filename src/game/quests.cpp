// The quest table.
#include "game/quests.h"

// No quests exist yet: the table is empty until start-up builds it.
quest_type* quest_aux = nullptr;
s16 max_q_idx = 0;
