// Teleportation of the player and of monsters, the level teleport, word of recall and the search for a
// free spot near the player.
#pragma once

#include "foundation/types.h"

// The grid of the last move made by these routines.
extern s16 last_teleportation_y, last_teleportation_x;
// Set by the debug command around its own teleport: the refusals of teleport_player are lifted.
extern byte teleport_override;

// After the player was put on a new grid: its redraw, the panel and the view.
void after_player_move();
void teleport_player(int dis);
void teleport_player_directed(int dis, int dir);
void teleport_player_to(int y, int x);
void teleport_away(int m_idx, int dis);
void teleport_to_player(int m_idx);
void teleport_monster_to(int m_idx, int y, int x);
void teleport_player_level();
void recall_player(int d, int f);
// A free player spot within dis of the player into (*y, *x); false (and unchanged) when none is found.
bool get_pos_player(int dis, int* y, int* x);

