// Equipment curses. Stand-in until they are built: nothing is cursed.
#include "monsters/monster_curses.h"

void curse_random_equipment_dg(int, int) {}
