// The map panel: the part of the level the main screen shows.
#pragma once

#include "foundation/types.h"
#include "interface/map_panel.h"

// verify_panel and the resize hooks are the map panel's.

// Where the map panel starts on the main screen.
#define ROW_MAP 1
#define COL_MAP 13
