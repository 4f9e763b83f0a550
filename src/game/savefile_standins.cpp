// Stand-in storage for state the savefile keeps before its subsystems exist.
#include "game/savefile_standins.h"

s16 quest_plots[7] = {};
