// Stand-in until the debug commands are built: the full cure heals nothing beyond what its callers set.
#include "magic/wizard_cure.h"

void wiz_cure_all() {}
