// Wizard (debug) mode.
#include "game/wizard_flag.h"

bool8 wizard = FALSE;
