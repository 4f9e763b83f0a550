// Stand-in until the visuals can be reset: the colours and symbols the data files gave stay.
#include "objects/visuals.h"

bool8 use_graphics = FALSE;

void reset_visuals() {}
