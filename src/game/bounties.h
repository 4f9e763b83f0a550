// The corpses sold at the bounty office. Stand-in until the town services count them: always 0.
#pragma once

#include "foundation/types.h"

extern u32 bounty_count;
