// Stand-in until the move is built: nobody changes places.
#include "magic/swap_position.h"

void swap_position(int, int) {}
