// Engine operations written for the scripts' monsters: a free floor grid near a point, and summons
// whose races a script function chooses (script/summon_test keeps its name and asks it).
#pragma once

#include "foundation/types.h"

// Up to 500 scattered grids within 6 of (y, x): the first strictly inside the level on a floor that is
// no monster trap, else the last one tried (or (*yy, *xx) untouched when none was).
void find_position(s32 y, s32 x, s32* yy, s32* xx);
// Summons of SUMMON_LUA near (y, x), each race asked of the script function called `name` (a copy of
// the name is kept); as the player's pets with their groups when friendly. TRUE when one was placed.
bool summon_monster_aux(s32 y, s32 x, s32 level, s32 friendly, const char* name);
