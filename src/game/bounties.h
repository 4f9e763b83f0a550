// The bounties the town posts on monsters, the hunting quest, and the corpses sold at the bounty office.
#pragma once

#include "foundation/types.h"

struct object_type;

#define MAX_BOUNTIES 24
// Bounty values stay in the range the savefile's signed 16-bit words hold.
#define BOUNTY_VALUE_MAX 32767

// Slot 0 is the hunting quest (race, corpses still wanted); slots 1..23 a race and its reward. A slot
// of race 0 is empty: it is not listed and no corpse matches it.
struct bounty_type {
    s16 r_idx;
    s16 value;
};

extern bounty_type bounty_list[MAX_BOUNTIES];
// The number of corpses sold for a bounty.
extern u32 bounty_count;

bool is_bounty_race(int r_idx);
void select_hunting_quest();
// A race for a script's bounty: no unique, pet, friend, breeder or good race, one that leaves a corpse
// (0 when none qualifies). The first allocation filter is left empty.
s16 get_new_bounty_monster(s32 level);
// Chooses new bounties (and a new hunting quest).
void select_bounties();
bool is_head_or_skull(int sval);
bool is_bounty_corpse(const object_type* o);
bool is_hunting_corpse(const object_type* o);
// The gold a corpse of the race fetches at the slot's bounty: never below 0 nor above 32767 + level.
s32 bounty_reward(int slot, const object_type* corpse);
// Makes everything about the race known to the player.
void learn_race_fully(int r_idx);
void list_bounties();
void sell_bounty_corpse();
void show_hunting_quest();
void turn_in_hunting_corpse();
