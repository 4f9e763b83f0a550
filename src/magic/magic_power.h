// The fixed power lists of the skills (mindcraft, necromancy, mimicry, the symbiote), the menu that picks
// one and the failure chance shared by the menu and the use.
#pragma once

#include "foundation/types.h"

// One power of a list; the rows of a list rise in min_lev, and the menu relies on it.
struct magic_power {
    s32 min_lev;
    s32 mana_cost;
    s32 fail;
    const char* name;
    const char* desc;
};

#define MAX_MINDCRAFT_POWERS 12
#define MAX_NECRO_POWERS 6
#define MAX_MIMIC_POWERS 5
#define MAX_SYMBIOTIC_POWERS 9

extern const magic_power mindcraft_powers[MAX_MINDCRAFT_POWERS];
extern const magic_power necro_powers[MAX_NECRO_POWERS];
extern const magic_power mimic_powers[MAX_MIMIC_POWERS];
extern const magic_power symbiotic_powers[MAX_SYMBIOTIC_POWERS];

// Fills the text (80 characters with its end) shown after a row of the list.
using magic_power_info_fn = void (*)(char* out, int row);

// The failure chance in percent (0..95) of the power at the level, governed by the stat (A_ number).
int magic_power_chance(const magic_power* power, int level, int stat);
// Lets the player pick a power available at the level; TRUE with *out the row, FALSE (and -1) on escape.
bool select_magic_power_aux(int* out, const magic_power* powers, int count, magic_power_info_fn info,
                            int level, int stat);
