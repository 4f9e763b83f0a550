// Random quests: one possible quest per dungeon depth, a band guarding a captive or a stolen sword.
#pragma once

#include "foundation/types.h"

#define MAX_RANDOM_QUEST 99
// The race of the captive the princess kind's map file places.
#define RANDOM_QUEST_CAPTIVE 969
// Tries of the race draw for one depth before the depth gets no quest.
#define RANDOM_QUEST_RACE_TRIES 5000

struct random_quest_type {
    byte type; // 0 none; else the number of monsters to kill (and the map file's number)
    s16 r_idx; // race of the monsters to kill
    byte done; // 1 once completed
};

extern random_quest_type random_quests[MAX_RANDOM_QUEST];

// Whether the random quest of the current depth is the kind where a band stole a sword.
bool is_sword_random_quest();

// Draws count random quests (0 to 98) spread evenly over depths 1 to 98; quest 5 becomes TAKEN.
void make_random_quests(int count);
// A new character's random quests: every depth cleared, then count drawn among dungeon races that
// neither swim nor breed.
void random_quests_start(int count);
// Registers the random-quest callbacks whatever quest q's status; running it again adds none twice.
int quest_random_init(int q);

// The quest of the current level when a random-quest callback may act on it, else none.
random_quest_type* random_quest_of_level();
// The captive freed at the end of a princess quest, or the sword given back.
void random_quest_rescue();
void random_quest_return_sword();
// The three-object reward laid at (fy + 1, fx).
void random_quest_reward(int fy, int fx);
