// What an object is worth: as the player sees it, truly, and before its kind is known.
#pragma once

#include "foundation/types.h"
#include "objects/object_type.h"

s32 object_value(const object_type* o_ptr);
s32 object_value_real(const object_type* o_ptr);
s32 object_value_unknown(const object_type* o_ptr);
// The price of the object's flags weighed by plusses (its pval).
s32 object_flag_value(const object_type* o_ptr, s32 plusses);
