// The colours and symbols the map shows.
#pragma once

// Resets every feature's, kind's, race's and trap's colour and symbol, then reloads the visual
// preference file.
void reset_visuals();

#include "foundation/types.h"

// Picture tiles are in use on the map.
extern bool8 use_graphics;
