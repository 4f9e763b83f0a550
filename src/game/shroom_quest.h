// Mushroom supplies, the event quest of plot line 3 started by talking with Farmer Maggot.
#pragma once

#define QUEST_SHROOM 18
#define ART_MAGGOT_SLING 149
#define FEAT_MUSHROOM_FIELD 181
#define MAGGOT_FIELD_Y 21
#define MAGGOT_FIELD_X 33

int quest_shroom_init(int q);
