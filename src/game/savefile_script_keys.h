// The scripts' own values in the savefile: the savefile's script keys.
#pragma once

#include "game/savefile.h"
