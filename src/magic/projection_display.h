// How projections look on the map.
#pragma once

#include "foundation/types.h"

// The display colour of a projection type.
byte gf_color(int typ);
