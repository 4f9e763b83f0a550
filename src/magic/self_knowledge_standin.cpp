// Stand-in until the self-knowledge list is built: nothing is known, so nothing is written or shown.
#include "magic/self_knowledge.h"

void self_knowledge(FILE*) {}
