// The random artifacts. The records exist; naming them at creation comes with the object subsystem.
#include "objects/random_artifacts.h"

random_artifact_type random_artifacts[MAX_RANDARTS];
