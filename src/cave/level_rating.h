// How dangerous and rich the level is, for its feeling.
#pragma once

#include "foundation/types.h"

// Stand-in until level creation is built: the rating itself.
extern s16 level_rating;
