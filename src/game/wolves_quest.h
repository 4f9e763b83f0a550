// Wolves!, the first quest the giver of plot line 2 offers.
#pragma once

#define QUEST_WOLVES 22

int quest_wolves_init(int q);
