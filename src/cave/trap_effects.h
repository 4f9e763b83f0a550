// The groups of trap effects that activate_trap dispatches to, and the helpers they share.
#pragma once

#include "objects/object_type.h"

// The deepest level the player has reached in the current dungeon.
int trap_deepest_level();
// The grid is in the player's view.
bool trap_grid_in_view(int y, int x);

// Moves the object to a random floor grid of the level (a bounded search); false when it stays,
// with the message the player is owed.
bool teleport_object_away(object_type* o_ptr, int y, int x);
// Index 30: every object of the grid's pile is sent away; one that cannot go stays.
bool trap_teleport_pile(int y, int x);
bool trap_pickpocket(int y, int x);
bool trap_gold_theft();
bool trap_recall_disruption();
bool trap_equipment_swap();
bool trap_charge_drain();
bool trap_pack_scatter(int y, int x);
bool trap_device_blanking();
bool trap_speed_drain();
bool trap_item_dropping(int y, int x, int last_slot, int threshold, const char* first);

bool pull_strongest_monster();
bool shift_cave();
bool trap_moving_stairs();
void trap_renewal(int y, int x, int who);
void trap_field(int y, int x);
void trap_loud_click();
void trap_door();

// The ball of the trap kind's dice, grown with depth, centred on the player.
bool trap_ball(int rad, int typ, int t_idx);
bool trap_missiles(int t_idx, int count);
void trap_hit(int t_idx);
