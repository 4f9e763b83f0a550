// Stand-in until equipment curses are built: the plain curse takes nothing.
#include "monsters/monster_curses.h"

void curse_random_equipment(int, int) {}
