// The random-artifact records that TV_RANDART objects name by their sval.
#include "objects/random_artifacts.h"

random_artifact_type random_artifacts[MAX_RANDARTS];
