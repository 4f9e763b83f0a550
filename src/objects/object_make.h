// Making objects for a level and putting them, and gold, on the floor.
#pragma once

#include "foundation/types.h"
#include "gamedata/monster_info.h"
#include "objects/floor.h"
#include "objects/lookup_kind.h"
#include "objects/object_alloc.h"
#include "objects/object_magic.h"
#include "objects/object_record.h"
#include "objects/object_type.h"
#include "objects/random_artifacts.h"

// One byte per kind and per artifact: set around the making of a special-generation kind or artifact
// so that its rarity rules do not refuse it. Null until the object tables exist.
extern byte* k_allow_special;
extern byte* a_allow_special;

// Fills the wiped object with a random object for object_level; false when no kind could be drawn.
bool make_object(object_type* o_ptr, bool good, bool great, obj_theme theme);
// Makes one object on a free floor grid; where is OBJ_FOUND_FLOOR, _VAULT, _SPECIAL or _RUBBLE.
void place_object(int y, int x, bool good, bool great, int where);
// Fills the object with gold for object_level (or the coin_type's kind). Always true.
bool make_gold(object_type* o_ptr);
void place_gold(int y, int x);
// num good (or great) objects dropped near the grid; with known, each made aware and known first.
void acquirement(int y, int x, int num, bool great, bool known);

// The first of the eighteen gold kinds, in order of worth.
#define GOLD_KIND_FIRST 480
#define GOLD_KIND_COUNT 18
