// Poisoned Water, the quest the giver of plot line 2 offers after Spiders of Mirkwood.
#pragma once

#define QUEST_POISON 11

int quest_poison_init(int q);
