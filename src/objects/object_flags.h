// Object classes and flag bits that engine code tests by name.
#pragma once

#define TV_CORPSE 9
#define TV_BOOMERANG 15
#define TV_LITE 39
#define TV_RANDART 102

#define TR3_NORM_ART 0x00008000
#define TR3_IGNORE_ACID 0x00100000
#define TR3_IGNORE_ELEC 0x00200000
#define TR3_IGNORE_FIRE 0x00400000
#define TR3_IGNORE_COLD 0x00800000
#define TR3_ACTIVATE 0x01000000
#define TR4_SPECIAL_GENE 0x00000400
#define TR4_FUEL_LITE 0x10000000U
#define TR5_ATTR_MULTI 0x00000040U
#define TR5_SPELL_CONTAIN 0x00000800

#include "foundation/types.h"
struct object_type;

// The object's complete flag words and its telepathy word, known to the player or not.
void object_flags(const object_type* o_ptr, u32* f1, u32* f2, u32* f3, u32* f4, u32* f5, u32* esp);
