// Random objects and gold, as monster drops ask for them.
#pragma once

#include "foundation/types.h"
#include "gamedata/monster_info.h"
#include "objects/object_type.h"

// Stand-ins until object generation is built: makes that make nothing.
// When non-zero, the gold kind make_gold must make.
extern s16 coin_type;

bool make_object(object_type* o_ptr, bool good, bool great, obj_theme theme);
bool make_gold(object_type* o_ptr);
