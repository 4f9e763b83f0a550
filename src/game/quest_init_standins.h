// The set-up routines of the quest-giver and event quests, which register no hooks yet.
#pragma once

int quest_poison_init(int q);
int quest_eol_init(int q);
int quest_invasion_init(int q);
int quest_between_init(int q);
