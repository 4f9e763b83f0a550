// Stand-in until the artifact-creation scroll is built: no item is chosen.
#include "objects/random_artifacts.h"

bool artifact_scroll() { return false; }
