// The prisoner of Dol Guldur, the event quest of plot line 3 started by the cries on the prison level.
#pragma once

#define QUEST_THRAIN 19
#define DUNGEON_DOL_GULDUR 23

int quest_thrain_init(int q);
