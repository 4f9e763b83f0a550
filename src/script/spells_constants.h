// The spells package's constant families, registered as plain globals.
#pragma once

#include "script/script_constants.h"

// DEFAULT_RADIUS, the GF_ effect types, MAX_GF and the PROJECT_ flags, in registration order.
extern const script_constant spells_projection_constants[];
extern const size_t spells_projection_constant_count;
// The EFF_ lasting-effect shapes.
extern const script_constant spells_effect_shape_constants[];
extern const size_t spells_effect_shape_constant_count;
