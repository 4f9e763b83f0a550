// Stand-in until the stores take objects: the black market receives nothing.
#include "game/black_market.h"

void give_to_black_market(object_type*) {}
