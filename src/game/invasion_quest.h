// Invasion of Gondolin: the quest of plot line 4 that comes by itself at character level 45.
#pragma once

#define QUEST_INVASION 15

int quest_invasion_init(int q);
