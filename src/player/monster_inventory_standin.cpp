// Stand-in until the player's commands on monsters' belongings are built: the list shows nothing.
#include "player/monster_inventory.h"

int show_monster_inven(int, int*) {
    return 0;
}
