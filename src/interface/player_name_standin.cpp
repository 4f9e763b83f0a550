// Stand-in until the end-of-game screens bring the name prompt: the name stays as it is.
#include "interface/player_name.h"

void ask_player_name() {}
