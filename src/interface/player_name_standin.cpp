// Stand-in until the end-of-game screens bring the name prompt: the name stays as it is.
#include "interface/player_name.h"

void ask_player_name() {}

// Stand-in until the name rules are built: the name is kept as it is.
