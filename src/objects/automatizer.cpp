// The automatizer.
#include "objects/automatizer.h"

// Stand-in until the automatizer is built: no rules run.
void apply_automatizer_floor() {}
