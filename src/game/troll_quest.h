// The Trolls Glade, one of the two quests the giver of plot line 1 offers after Thieves!.
#pragma once

#define QUEST_TROLL 8

int quest_troll_init(int q);
