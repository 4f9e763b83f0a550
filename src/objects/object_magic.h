// Object magic: the power of a new object, fixed artifacts, egos and their random powers.
#pragma once

#include "foundation/types.h"
#include "objects/object_type.h"

// Non-zero: the power of the next apply_magic (-99 meaning power 0); cleared by the next power roll.
extern s16 forced_magic_power;

// A bonus of 0..max that grows with the level (capped at 127).
s16 m_bonus(int max, int level);
// Finishes a freshly prepared object: okay allows fixed artifacts; good and great force the power.
void apply_magic(object_type* o_ptr, int lev, bool okay, bool good, bool great);
// Makes the object a free fixed artifact that is made on its own (INSTA_ART).
bool make_artifact_special(object_type* o_ptr);
// Makes the object a free fixed artifact of its own tval and sval.
bool make_artifact(object_type* o_ptr);
// Gives the object an ego (good: one that costs; else a bad one), maybe a second one.
bool make_ego_item(object_type* o_ptr, bool good);
// One ego flag group's random powers; limit_blows is the caller's, shared by both egos.
void apply_ego_powers(object_type* o_ptr, u32 fego, bool* limit_blows);
// The extra random power some fixed artifacts get.
void add_artifact_extras(object_type* o_ptr);
void dragon_resist(object_type* o_ptr);
void give_random_artifact(object_type* o_ptr, int lev);
void set_stick_charges(object_type* o_ptr);
void report_object_creation(object_type* o_ptr);
