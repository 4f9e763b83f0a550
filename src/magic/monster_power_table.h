// The 96 powers a monster race's flags4, flags5 and flags6 can hold, as a player uses them through a
// possessed body, a symbiote or a controlled monster: name, price and effect of each.
#pragma once

#include "foundation/types.h"

#define MONSTER_POWER_COUNT 96

// How a row acts.
enum monster_power_kind : byte {
    MPK_NONE,    // cannot be used
    MPK_BOLT,    // fire_bolt at an aimed direction
    MPK_BEAM,    // fire_beam at an aimed direction
    MPK_BALL,    // fire_ball at an aimed direction with the row's radius
    MPK_BREATH,  // a ball of the breath radius
    MPK_SUMMON,  // count pets of the summon type
    MPK_SPECIAL, // an effect of its own
};

// The radius of a ball that grows with the player's level: lev / 20 + 1.
#define MP_RAD_LEVEL (-1)

// Row i is bit i % 32 of flags4 (rows 0..31), flags5 (32..63) or flags6 (64..95).
struct monster_power {
    u32 flag = 0; // the race flag bit; 0: the power cannot be used
    const char* name = nullptr;
    s32 cost = 0;  // mana cost times 10, and the difficulty
    s32 great = 0; // offered only to a possessor skilled enough for the body
    monster_power_kind kind = MPK_NONE;
    s16 typ = 0; // GF_ of the projection, SUMMON_ type of a summons
    // Damage: damroll(dice, sides) + lev × lev_mul + lev / lev_div + rand_div_int(lev × rand_mul) + plus.
    s16 dice = 0, sides = 0, lev_mul = 0, lev_div = 0, rand_mul = 0, plus = 0;
    s16 rad = 0;           // balls: the radius, MP_RAD_LEVEL for lev / 20 + 1; summons: how many
    bool teleport = false; // refused on a level without teleportation
};

extern const monster_power monster_power_table[MONSTER_POWER_COUNT];

// Whether the race holds the row's power and the row can be used at all.
bool monster_power_in_race(int row, int r_idx);
// Performs the row for the player with the powers of race r_idx (breath radius, summon level and kin
// from it); FALSE when it did nothing because the player refused a direction or a grid, or the level
// forbids teleportation.
bool monster_power_perform(int row, int r_idx);
