// Random quests and the plot's quest set-up.
#pragma once

// Draws count random quests for the dungeon's levels.
void make_random_quests(int count);
// Readies the random quests from the quest numbered first on.
void quest_random_init(int first);
