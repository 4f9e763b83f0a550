// Thieves!, the first quest the giver of plot line 1 offers.
#pragma once

#define QUEST_THIEVES 4

int quest_thieves_init(int q);
