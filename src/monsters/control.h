// The commands of a player who controls a monster: each handles its key only while a monster is
// controlled, and returns FALSE at once otherwise, so the key does the player's own command.
#pragma once

#include "foundation/types.h"

// The spell number the player chose for the controlled monster to cast next, -1 for none; the monster
// spells use it up when they cast it.
extern s32 controlled_monster_spell;

bool do_control_move();
bool do_control_list_items();
bool do_control_pick_up();
bool do_control_drop_all();
bool do_control_powers();
// After a load: the live monster carrying MFLAG_CONTROL (highest index first) is controlled again;
// FALSE when there is none.
bool do_control_reconnect();
