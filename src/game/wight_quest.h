// The Wight Grave, one of the two quests the giver of plot line 1 offers after Thieves!.
#pragma once

#define QUEST_WIGHT 9

int quest_wight_init(int q);
