// The set-up routines of the quest-giver and event quests, which register no hooks yet.
#pragma once

int quest_thieves_init(int q);
int quest_hobbit_init(int q);
int quest_nazgul_init(int q);
int quest_troll_init(int q);
int quest_wight_init(int q);
int quest_narsil_init(int q);
int quest_shroom_init(int q);
