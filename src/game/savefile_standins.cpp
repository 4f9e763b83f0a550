// Stand-in storage for state the savefile keeps before its subsystems exist.
#include "game/savefile_standins.h"

bool8 automatizer_enabled = FALSE;
s16 quest_plots[7] = {};
