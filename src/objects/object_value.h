// What an object is really worth. Stand-in until object values are built: nothing is worth anything yet.
#pragma once

#include "foundation/types.h"

struct object_type;

s32 object_value_real(const object_type* o_ptr);
