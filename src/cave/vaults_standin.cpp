// Stand-ins until vaults and fractal rooms are built: those kinds find no space, and a cavern level has
// no underlay.
#include "cave/rooms.h"

void build_lesser_vault(int, int) {}
void build_greater_vault(int, int) {}
void build_fractal_room(int, int) {}
void build_random_vault(int, int) {}
void build_cavern_underlay() {}
