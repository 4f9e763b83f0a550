// Spiders of Mirkwood, the quest the giver of plot line 2 offers after Wolves!.
#pragma once

#define QUEST_SPIDERS 10

int quest_spider_init(int q);
