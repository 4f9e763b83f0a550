// Stand-in until flavours exist: every kind keeps its plain look.
#include "objects/flavors.h"

void init_flavors() {}
