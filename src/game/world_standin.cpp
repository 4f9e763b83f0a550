// Stand-in until the world step is built: time passes and nothing happens with it.
#include "game/world.h"

void process_world() {}
