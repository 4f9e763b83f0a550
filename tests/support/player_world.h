// A small world for the player's calculations: skill, ability, race, subrace, class, monster race and
// object kind tables in memory, the records pointed at them and the player wiped. Stats start at 10.
#pragma once

#include <string>
#include <vector>

#include "foundation/types.h"

struct object_type;

// Monster races: 0 the player's own body (one weapon), 1 a plain body, 2 a body without weapon parts.
#define WORLD_RACE_PLAIN 1
#define WORLD_RACE_NO_WEAPONS 2
// Object kind 1 is a plain kind with no flags; objects carry their flags in their own flag words.
#define WORLD_KIND 1

void player_world_start();
void player_world_stop();

// Sets the skill's value to points × 1000.
void world_set_skill(int skill, int points);
// Puts an object into an inventory slot and returns it for further fields.
object_type* world_wear(int slot, int tval, int sval, s32 weight);
// Gives all six stats the value (current, maximum, in use) and its index, as after a recalculation.
void world_set_stats(int value);
