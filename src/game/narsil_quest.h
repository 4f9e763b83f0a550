// The Broken Sword, the event quest of plot line 3 started by identifying Narsil.
#pragma once

#define QUEST_NARSIL 12
#define ART_NARSIL 164
#define ART_ANDURIL 83
#define STORE_ARAGORN 14

int quest_narsil_init(int q);
