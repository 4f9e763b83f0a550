// What a quest giver hands over: an object made known and put into the pack.
#pragma once

#include "objects/object_type.h"

// Kind k made a quest reward: found as a reward, aware, known and priced as in a store.
void quest_reward_prep(object_type* o, s16 k);
// The reward into the pack when it fits there, else on the player's grid.
void quest_reward_hand_over(object_type* o);
// number objects of kind (tval, sval) into the pack as a reward; a kind the module lacks gives nothing
// rather than an object of kind 0.
void quest_kind_reward(int tval, int sval, int number);
// Makes the prepared object one the player knows all about, as from a store, and puts it into the pack.
void quest_object_carry(object_type* o_ptr);
// The same for a reward: marked found as one first.
void quest_reward_carry(object_type* o_ptr);
// A reward of kind (tval, sval) with ego ego, magic applied at level 1 without good or great; a kind
// the module lacks gives nothing, an ego it lacks gives the plain kind.
void quest_ego_reward(int tval, int sval, int ego);
