// The flow. Stand-in until it is built: monsters have no flow to follow.
#include "cave/flow.h"

void update_flow() {}
