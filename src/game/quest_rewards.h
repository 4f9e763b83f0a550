// What a quest giver hands over: an object made known and put into the pack.
#pragma once

#include "objects/object_type.h"

// Makes the prepared object one the player knows all about, as from a store, and puts it into the pack.
void quest_object_carry(object_type* o_ptr);
// The same for a reward: marked found as one first.
void quest_reward_carry(object_type* o_ptr);
// A reward of kind (tval, sval) with ego ego, magic applied at level 1 without good or great; a kind
// the module lacks gives nothing, an ego it lacks gives the plain kind.
void quest_ego_reward(int tval, int sval, int ego);
