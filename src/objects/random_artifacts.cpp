// The character's random-artifact records.
#include "objects/random_artifacts.h"

random_artifact_type random_artifacts[MAX_RANDARTS];
