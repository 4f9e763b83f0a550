// The view table.
#include "cave/view_table.h"

// The field of view is not computed yet, so there is no table for it to read.
void init_view_table() {}
