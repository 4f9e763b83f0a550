// The object-name trigrams.
#include "objects/name_trigrams.h"

// No command matches object names yet: there is no table to build.
void build_name_trigrams() {}
