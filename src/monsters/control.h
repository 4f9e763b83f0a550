// The commands of a player who controls a monster.
#pragma once

#include "foundation/types.h"

// The spell number the player chose for the controlled monster to cast next, -1 for none; the monster
// spells use it up when they cast it.
extern s32 controlled_monster_spell;

void do_control_move(int dir);
void do_control_list_items();
void do_control_pick_up();
void do_control_drop_all();
void do_control_powers();
// After a load: the live monster carrying MFLAG_CONTROL (highest index first) is controlled again;
// FALSE when there is none.
bool do_control_reconnect();
