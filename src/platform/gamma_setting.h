// The gamma correction the settings and the colour menu ask of the front end.
#pragma once

#include "foundation/types.h"

// 256 is 1.0; 0 asks for no correction.
extern u16 gamma_value;
