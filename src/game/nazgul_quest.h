// The Dark Horseman, the last quest the giver of plot line 1 offers.
#pragma once

#define QUEST_NAZGUL 7

int quest_nazgul_init(int q);
