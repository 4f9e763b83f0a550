// Stand-ins until monsters can be controlled: no monster ever is, so nothing is done.
#include "monsters/control.h"

// No monster is controlled yet, so nothing chooses a spell for one.
s32 controlled_monster_spell = -1;

void do_control_move(int) {}
void do_control_list_items() {}
void do_control_pick_up() {}
void do_control_drop_all() {}
void do_control_powers() {}
