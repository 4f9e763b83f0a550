// Haunted House!, the first quest the giver of plot line 5 offers.
#pragma once

#define QUEST_HAUNTED 24

int quest_haunted_init(int q);
