// Lost Hobbit, the event quest of plot line 3 started by talking with Melinda Proudfoot in Bree.
#pragma once

#define QUEST_HOBBIT 6
#define DUNGEON_HOBBIT_MAZE 18

int quest_hobbit_init(int q);
