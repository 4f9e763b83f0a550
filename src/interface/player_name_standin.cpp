// Stand-in until the name rules are built: the name is kept as it is.
#include "interface/player_name.h"

void process_player_name(bool) {}
