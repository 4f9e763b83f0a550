// The Last Alliance, the quest the giver of plot line 5 offers after Haunted House!.
#pragma once

#define QUEST_BETWEEN 16

int quest_between_init(int q);
