// Evil!, the only quest the giver of plot line 6 offers.
#pragma once

#define QUEST_EVIL 25

int quest_evil_init(int q);
