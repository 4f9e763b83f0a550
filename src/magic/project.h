// The projection engine as its callers name it: the engine, its flags and the effect types.
#pragma once

#include "magic/effect_types.h"
#include "magic/projection.h"
#include "magic/projection_path.h"
