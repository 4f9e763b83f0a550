// The engine operations the scripts' powers rest on: power lists the scripts make and pick from through
// the power menu, their use rolls, and new innate powers for races, classes and objects.
#pragma once

#include "foundation/types.h"
#include "magic/magic_power.h"

// A new list of n zeroed powers (n 1..MAGIC_POWER_LIST_MAX), kept for the whole run.
magic_power* new_magic_power(s32 n);
// Record i of the list that holds power, counted from power; null when that is outside the list.
magic_power* get_magic_power(magic_power* power, s32 i);
// The powers left in the script-made list from power on (power itself counted); 0 when power is in none.
s32 magic_power_list_rest(const magic_power* power);
// The menu over the first count powers from list: TRUE with *sn the choice, FALSE with -1 on escape.
// info names the script function giving each power's info text; the name is kept until the next call.
bool select_magic_power(int* sn, magic_power* list, s32 count, const char* info, s32 level, s32 stat);
// Rolls one use of the power at the player's level; on failure the script function named by fail, when
// given, runs with the chance. The stat must be A_STR..A_CHR.
bool magic_power_sucess(magic_power* power, s32 stat, const char* fail);

#define MAGIC_POWER_LIST_MAX 4096

// Appends an innate power with private copies of its texts (a missing text becomes empty) and returns
// its index (-1 when the table is full). The power table and the player's per-power bytes are replaced
// by grown blocks: no pointer into the old ones survives. The stat must already have been checked to be
// A_STR..A_CHR.
s16 add_new_power(const char* name, const char* desc, const char* gain, const char* lose, byte level,
                  byte cost, byte stat, byte diff);
