// Making objects and putting them on the floor.
#pragma once

#include "foundation/types.h"
#include "objects/lookup_kind.h"
#include "gamedata/monster_info.h"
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

// One pile of gold for object_level on the grid.
void place_gold(int y, int x);

// The theme (treasure, combat, magic, tools percentages) of the next object draws.
void set_object_theme(const obj_theme& theme);
// The kind filter of the object allocation table; null allows every kind.
extern bool (*get_obj_num_hook)(int k_idx);
bool kind_is_good(int k_idx);
bool kind_is_legal(int k_idx);
// Rebuilds the allocation table through the kind filter; a kind for the level, 0 when none.
void get_obj_num_prep();
s16 get_obj_num(int level);
// The table must be rebuilt before the next ordinary object draw.
extern bool alloc_kind_table_valid;

// Turns the prepared object into a random artifact; false when it could not.
bool create_artifact(object_type* o_ptr, bool ask_name, bool named);

// A random bonus from 0 to max that grows with the level.
int m_bonus(int max, int level);

// The trap on the grid becomes found and the grid is drawn again.
void reveal_grid_trap(int y, int x);
