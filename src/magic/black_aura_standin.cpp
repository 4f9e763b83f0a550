// Stand-ins until the black-aura curses are built: the aura finds nothing to strike.
#include "magic/item_curses.h"

bool curse_weapon() {
    return false;
}

bool curse_armour() {
    return false;
}
