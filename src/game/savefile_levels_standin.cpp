// Stand-in until the savefile exists: no level has been saved, so none loads.
#include "game/savefile_levels.h"

bool load_persistent_level(const char*) {
    return false;
}
