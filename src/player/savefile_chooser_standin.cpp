// Stand-in until the character list is built: there is no character to choose, so a new one is made.
#include "player/savefile_chooser.h"

bool choose_savefile() { return true; }
