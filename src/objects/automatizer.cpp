// The automatizer.
#include "objects/automatizer.h"

// Stand-in until the automatizer is built: no rules run.
void apply_automatizer_floor() {}

// Stand-in until the automatizer is built: no rule is made.
void apply_automatizer_quick_rule(object_type*) {}
