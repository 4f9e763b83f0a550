// Random quests. Stand-ins until the quest framework builds them: no random quest is made.
#include "game/random_quests.h"

void make_random_quests(int) {}
void quest_random_init(int) {}
