// Levels kept in files of their own: persistent dungeon levels, which the savefile keeps.
#pragma once

#include "game/savefile.h"
