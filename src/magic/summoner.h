// The summoner's totems: made from corpses, and calling their monster back.
#pragma once

#include "objects/object_type.h"

#define TV_TOTEM 54
#define SV_TOTEM_PARTIAL 1
#define SV_TOTEM_FULL 2

// TRUE for a corpse or a skeleton, which totems are made from.
bool item_tester_hook_totem_corpse(const object_type* o);
void summoner_extract_totem();
// Calls the race from a full totem (item as the item prompt gives it), which may be used up.
void summon_from_totem(int r_idx, int item);
void summoner_summon();
// A free floor grid within four of the player for a summoned monster; false, saying so, when 40
// tries found none.
bool summoner_free_spot(int* y, int* x);
