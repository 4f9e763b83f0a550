// How dangerous and rich the level is, for its feeling.
#include "cave/level_rating.h"

s16 level_rating = 0;
