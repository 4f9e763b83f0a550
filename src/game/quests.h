// The quest table: one record per quest, the built-in ones first, and the plot lines.
#pragma once

#include "foundation/types.h"

// The built-in quests occupy the first records of the table.
#define QUEST_BUILTIN_COUNT 26
#define QUEST_NAME_SIZE 40
#define QUEST_DESC_LINES 10
#define QUEST_DESC_SIZE 80
#define QUEST_PLOT_LINES 7

#define QUEST_STATUS_IGNORED -1
#define QUEST_STATUS_UNTAKEN 0
#define QUEST_STATUS_TAKEN 1
// A quest's status from completion on: this and every later status (finished, failed) count as done for
// the score.
#define QUEST_STATUS_COMPLETED 2
#define QUEST_STATUS_REWARDED 3
#define QUEST_STATUS_FAILED 4
#define QUEST_STATUS_FINISHED 5
#define QUEST_STATUS_FAILED_DONE 6

struct quest_type {
    s8 silent = 0;
    s8 dynamic_desc = 0;
    char name[QUEST_NAME_SIZE] = "";
    char desc[QUEST_DESC_LINES][QUEST_DESC_SIZE] = {};
    s16 status = 0;
    s16 level = 0;
    s16* plot = nullptr;
    byte type = 0; // 0 built in, 1 made by a script
    int (*init)(int q_idx) = nullptr;
    s32 data[4] = {};
};

extern quest_type* quest_aux;
extern s16 max_q_idx;
// Word p: the quest now offered on plot line p, 0 for none. Line 0 is the main plot.
extern s16 quest_plots[QUEST_PLOT_LINES];

// A new character's plot lines: the main plot on Dol Guldur (taken) and each giver's first quest.
void quest_plots_start();
// Appends a script quest (type 1, the name cut to 39 letters, no description); returns its index. The
// table moves: records taken before the call are stale.
s16 new_quest(const char* name);
// Sets description line `line` of quest q; a line or quest outside the table does nothing.
void quest_desc(int q, int line, const char* text);
// Shows quest q's description lines in yellow, up to the first empty one.
void print_quest_desc(int q);
