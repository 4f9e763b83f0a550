// The previous character, kept for quick start and for the roller's swap with the last roll.
#pragma once

#include "foundation/types.h"
#include "player/player_type.h"

struct prev_char_type {
    s16 sex, race, rmod, pclass, spec;
    byte quests;
    byte god;
    s32 grace;
    s16 age, wt, ht, sc;
    s32 au;
    s16 stat[STAT_COUNT];
    s16 luck;
    s16 chaos_patron;
    u32 weapon; // reserved, written 0
    char history[PLAYER_HISTORY_LINES][PLAYER_HISTORY_WIDTH];
    byte quick_ok; // the record holds a character
};

extern prev_char_type prev_char;
// The number of random quests chosen for the character (kept for quick start).
extern byte random_quest_count;

// Copies the character's choices and rolls into prev_char.
void save_prev_char();
// Brings back the previous rolls; with swap the replaced values go into prev_char, so a second call undoes
// it.
void load_prev_char(bool swap);
