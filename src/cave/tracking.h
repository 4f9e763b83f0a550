// What the sidebar's health bar and the recall windows follow.
#pragma once

#include "foundation/types.h"
#include "objects/object_type.h"

extern s16 tracked_monster;           // health bar
extern s16 tracked_race, tracked_ego; // monster recall window
extern object_type* tracked_object;   // object recall window

void track_monster_health(int m_idx);
void track_monster_race(int r_idx, int ego);
void track_object(object_type* o_ptr);
