// The quest table: one record per quest, the built-in ones first.
#pragma once

#include "foundation/types.h"

// The built-in quests occupy the first records of the table.
#define QUEST_BUILTIN_COUNT 26

#define QUEST_STATUS_UNTAKEN 0
#define QUEST_STATUS_TAKEN 1
// A quest's status from completion on: this and every later status (finished, failed) count as done for
// the score.
#define QUEST_STATUS_COMPLETED 2

struct quest_type {
    s8 silent;
    s8 dynamic_desc;
    char name[40];
    char desc[10][80];
    s16 status;
    s16 level;
    s16* plot;
    byte type; // 0 built in, 1 made by a script
    int (*init)(int q_idx);
    s32 data[4];
};

extern quest_type* quest_aux;
extern s16 max_q_idx;

#define QUEST_STATUS_REWARDED 3
#define QUEST_STATUS_FAILED 4
#define QUEST_STATUS_FINISHED 5
#define QUEST_STATUS_FAILED_DONE 6
