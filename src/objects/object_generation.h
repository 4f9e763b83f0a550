// Random objects: the kind draw, its filters, and making objects and gold.
#pragma once

#include "foundation/types.h"
#include "gamedata/monster_info.h"
#include "objects/object_type.h"

// Stand-ins until object generation is built: the globals monster drops set, a draw that finds no
// kind and makes that make nothing.
extern bool (*get_obj_num_hook)(int k_idx);
extern obj_theme current_obj_theme;
extern byte kind_legal_prepared;
// When non-zero, the gold kind make_gold must make.
extern s16 coin_type;

int get_obj_num_prep();
s16 get_obj_num(int level);
bool kind_is_legal(int k_idx);
bool make_object(object_type* o_ptr, bool good, bool great, obj_theme theme);
bool make_gold(object_type* o_ptr);
