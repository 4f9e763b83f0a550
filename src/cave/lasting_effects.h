// Lasting area effects: the slots that projections leave behind on the level, aged by the world step.
#pragma once

#include "foundation/types.h"

#define MAX_EFFECTS 128 // slot 0 is never used

// Shape flags of an effect.
#define EFF_WAVE 0x00000001
#define EFF_LAST 0x00000002
#define EFF_STORM 0x00000004
#define EFF_DIR1 0x00000008
#define EFF_DIR2 0x00000010
#define EFF_DIR3 0x00000020
#define EFF_DIR4 0x00000040
#define EFF_DIR6 0x00000080
#define EFF_DIR7 0x00000100
#define EFF_DIR8 0x00000200
#define EFF_DIR9 0x00000400

struct effect_type {
    s16 time; // turns left; 0 is a free slot
    s16 dam;  // damage per application
    s16 type; // projection type
    s16 cy;   // centre
    s16 cx;
    s16 rad;
    u32 flags; // EFF_ shape flags
};

extern effect_type effects[MAX_EFFECTS];

// Frees every slot (the start-up does this once).
void effects_free_all();

// The first free slot (1..MAX_EFFECTS - 1), or -1 when every slot is busy.
int find_free_effect();
// Takes the first free slot and fills it; -1 (nothing changed) when every slot is busy.
int new_effect(int type, int dam, int time, int cy, int cx, int rad, u32 flags);
