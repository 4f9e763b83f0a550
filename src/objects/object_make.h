// Making objects and putting them on the floor.
#pragma once

#include "foundation/types.h"
#include "objects/lookup_kind.h"
#include "objects/object_record.h"
#include "objects/object_type.h"

// One byte per kind and per artifact: set around the making of a special-generation kind or artifact
// so that its rarity rules do not refuse it. Null until the object tables exist.
extern byte* k_allow_special;
extern byte* a_allow_special;

// Gives the object its magic for the level.
void apply_magic(object_type* o_ptr, int lev, bool okay, bool good, bool great);
// Adds the extra random power the object's artifact record asks for.
void add_artifact_extras(object_type* o_ptr);
// Makes one object for object_level on the grid; found is an OBJ_FOUND_ value.
void place_object(int y, int x, bool good, bool great, int found);
// Drops a copy of the object on or near the grid; the object's index, or 0.
s16 drop_near(object_type* o_ptr, int chance, int y, int x);
