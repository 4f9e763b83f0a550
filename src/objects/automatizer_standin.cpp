// Stand-in until the automatizer is built: there are no rules to apply.
#include "objects/automatizer.h"

void apply_automatizer_pack() {}
