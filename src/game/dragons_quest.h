// Dragons!, the first quest the giver of plot line 4 offers.
#pragma once

#define QUEST_DRAGONS 23

int quest_dragons_init(int q);
