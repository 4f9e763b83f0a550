// The player's field of view and the grids lit by monsters, with the lists that remember them.
#pragma once

#include "foundation/types.h"

#define VIEW_MAX 1536
#define TEMP_MAX 16384

// The grids in view (CAVE_VIEW) after the last update_view.
extern byte view_y[VIEW_MAX];
extern byte view_x[VIEW_MAX];
extern int view_n;

// The grids lit by monsters (CAVE_MLIT).
extern s16 lite_y[VIEW_MAX];
extern s16 lite_x[VIEW_MAX];
extern int lite_n;

// A scratch list of grids shared by the flow fill, room lighting and targeting: a user leaves it empty
// (temp_n 0) when done.
extern byte temp_y[TEMP_MAX];
extern byte temp_x[TEMP_MAX];
extern int temp_n;

// Recomputes the view around the player and redraws exactly the grids whose seen state changed.
void update_view();
// Clears the view, seen and player-lit marks of every grid in view, redraws them and empties the list.
void forget_view();
// Recomputes the grids lit by light-carrying monsters near the player.
void update_monster_light();
// Clears the monster-lit mark of every grid in the light list and empties it (no redraw).
void forget_monster_light();
