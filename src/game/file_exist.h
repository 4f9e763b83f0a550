// Whether a file can be read: the savefile's test.
#pragma once

#include "game/savefile.h"
