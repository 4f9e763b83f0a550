// The object record: one item or stack, copied whole between the floor list, the pack and stores.
#pragma once

#include "foundation/types.h"

// ident bits.
#define IDENT_SENSE 1 // pseudo-identified
#define IDENT_FIXED 2
#define IDENT_EMPTY 4   // known to be empty
#define IDENT_KNOWN 8   // fully identified
#define IDENT_STOREB 16 // bought from a store
#define IDENT_MENTAL 32 // fully examined
#define IDENT_CURSED 64

// sense values: the result of pseudo-identification.
#define SENSE_NONE 0
#define SENSE_CURSED 1
#define SENSE_AVERAGE 2
#define SENSE_GOOD_LIGHT 3
#define SENSE_GOOD_HEAVY 4
#define SENSE_EXCELLENT 5
#define SENSE_WORTHLESS 6
#define SENSE_TERRIBLE 7
#define SENSE_SPECIAL 8
#define SENSE_BROKEN 9
#define SENSE_UNCURSED 10

// found values: how the object came to the player; the found_aux fields hold the details.
#define OBJ_FOUND_MONSTER 1 // monster race, monster ego, dungeon type, depth
#define OBJ_FOUND_FLOOR 2   // dungeon type, depth or wilderness terrain
#define OBJ_FOUND_VAULT 3   // as OBJ_FOUND_FLOOR
#define OBJ_FOUND_SPECIAL 4
#define OBJ_FOUND_RUBBLE 5
#define OBJ_FOUND_REWARD 6
#define OBJ_FOUND_STORE 7  // store index
#define OBJ_FOUND_STOLEN 8 // store index
#define OBJ_FOUND_SELFMADE 9

// Fields in their listed order; the savefile writes them one by one, so padding is free.
struct object_type {
    s16 k_idx; // kind in k_info; 0 means the record is empty
    byte iy;   // grid of a floor object
    byte ix;
    byte tval;
    byte sval;
    s32 pval;
    s16 pval2;
    s32 pval3;
    byte discount; // percent
    byte number;   // items in the stack
    s32 weight;    // of one item, in tenths of a pound
    byte elevel;   // level of a sentient object
    s32 exp;       // experience of a sentient object
    byte name1;    // fixed artifact, 0 none
    s16 name2;     // ego, 0 none
    s16 name2b;    // second ego, 0 none
    byte xtra1;    // extra-power kind
    s16 xtra2;     // extra-power selector, or the activation of a random artifact
    s16 to_h;
    s16 to_d;
    s16 to_a;
    s16 ac;
    byte dd;
    byte ds;
    s16 timeout;
    byte ident;   // IDENT_ bits
    byte marked;  // seen on the floor
    u16 note;     // inscription quark, 0 none
    u16 art_name; // random artifact name quark, 0 none
    u32 art_flags1;
    u32 art_flags2;
    u32 art_flags3;
    u32 art_flags4;
    u32 art_flags5;
    u32 art_esp;
    u32 obvious_flags1;
    u32 obvious_flags2;
    u32 obvious_flags3;
    u32 obvious_flags4;
    u32 obvious_flags5;
    u32 obvious_esp;
    s16 next_o_idx; // next object of the pile or hoard, 0 last
    s16 held_m_idx; // carrying monster, 0 none
    byte sense;     // SENSE_ value
    byte found;     // OBJ_FOUND_ value, 0 not recorded
    s16 found_aux1;
    s16 found_aux2;
    s16 found_aux3;
    s16 found_aux4;
};
