// The player's luck mapped onto a range: luck belongs with the fates.
#pragma once

#include "player/fates.h"
