// One live monster of the monster list.
#pragma once

#include "foundation/types.h"
#include "gamedata/monster_info.h"

// Bits of mflag.
#define MFLAG_VIEW 0x00000001  // in the player's view
#define MFLAG_QUEST 0x00000002 // a quest monster: compaction spares it
#define MFLAG_PARTIAL 0x00000004
#define MFLAG_CONTROL 0x00000008 // the monster the player controls
#define MFLAG_BORN 0x00000010    // made during this monster pass below the monster acting: waits a pass
#define MFLAG_NICE 0x00000020    // made asleep by RF1_FORCE_SLEEP
#define MFLAG_SHOW 0x00000040
#define MFLAG_MARK 0x00000080
#define MFLAG_NO_DROP 0x00000100
#define MFLAG_QUEST2 0x00000200
// The bits a savefile load keeps.
#define MFLAG_SAVED_MASK 0x0000030e

struct monster_type {
    s16 r_idx; // 0 marks a free slot
    u16 ego;
    byte fy, fx;
    s32 hp, maxhp;
    monster_blow blow[4];
    byte speed;
    byte level;
    s16 ac;
    u32 exp;
    s16 csleep;
    byte mspeed;
    byte energy;
    byte stunned;
    byte confused;
    byte monfear;
    s16 bleeding;
    s16 poisoned;
    byte cdis;
    u32 mflag;
    byte ml;
    s16 hold_o_idx;
    u32 smart;
    s16 status;
    s16 target; // -1: none
    s16 possessor;
    monster_race* own_race; // owned; stands in for the race and ego when set
    byte* aux_byte;         // owned
};
