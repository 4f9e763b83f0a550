// The player's commands on the map.
#pragma once

void do_cmd_alter();
void do_cmd_go_up();
void do_cmd_go_down();
void do_cmd_bash();
void do_cmd_disarm();
void do_cmd_skill();
void do_cmd_ability();
void do_cmd_altar();
void do_cmd_pet();
void do_cmd_rest();
void do_cmd_toggle_search();
void do_cmd_tunnel();
void do_cmd_chat();
void do_cmd_steal();
void do_cmd_close();
void do_cmd_fire();
void do_cmd_boomerang();
void do_cmd_spike();
void do_cmd_activate_skill();
void do_cmd_open();
void do_cmd_search_once();
void do_cmd_throw();
void do_cmd_engrave();
// Leaves the body (its corpse kept when asked); false when the player could not.
bool do_cmd_leave_body(bool keep_corpse);
// Moves the bodiless spirit into a whole corpse on the floor; false when it did not.
bool do_cmd_incarnate();
void do_cmd_give();
// The walk of a player who cannot move: attacks, teleports and stairs.
void do_cmd_immovable_walk();
// The special actions of a player who cannot move, paid in mana or hit points.
void do_cmd_immovable_special();
// Through the floor (down) or the ceiling; true when the player leaves the level.
bool immovable_level_change(bool down);
