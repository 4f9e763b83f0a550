// Object classes and flag bits that engine code tests by name.
#pragma once

#define TV_CORPSE 9
#define TV_RANDART 102

#define TR3_NORM_ART 0x00008000
#define TR3_IGNORE_ACID 0x00100000
#define TR3_IGNORE_ELEC 0x00200000
#define TR3_IGNORE_FIRE 0x00400000
#define TR3_IGNORE_COLD 0x00800000
#define TR3_ACTIVATE 0x01000000
#define TR4_SPECIAL_GENE 0x00000400
#define TR5_SPELL_CONTAIN 0x00000800

#define TV_STAFF 55
#define TV_WAND 65
#define TV_ROD 66
#define TV_POTION 71
#define TV_POTION2 72

// A potion kind that fountains may hold.
#define TR4_FOUNTAIN 0x00010000
