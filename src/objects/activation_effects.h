// Effects several activations share: the aimed bolts, balls and beams of a row's arguments, hasting,
// curing, resistances and summoning with a chance of the summons turning hostile.
#pragma once

#include "objects/activation_table.h"

// Asks the direction into use.dir; false when cancelled.
bool activation_aim(activation_use& use);
// The row's damage: dice(dice, sides), or dam.
int activation_damage(const activation_args& a);

// Print before, ask the direction, print after, then project the row's effect type.
bool activation_aimed_bolt(activation_use& use);
bool activation_aimed_ball(activation_use& use);
bool activation_aimed_beam(activation_use& use);
// Print before, then a ball of the row's type at the current target (direction 5), asking nothing.
bool activation_target_ball(activation_use& use);

// Without haste, set_fast(R(n) + n + 1); else 5 more turns of it.
void activation_haste(int n);
// Blindness, confusion, poison, stun and cuts cured, in that order.
void activation_cure5();
// Each of the five elemental resistances extended by R(n) + n + 1.
void activation_resist_all(int n);

// The messages of a summoning that may come out hostile.
struct activation_summon_texts {
    const char* arrive;
    const char* hostile;
    const char* friendly;
    const char* friendly_arrive = nullptr; // when the friendly ones arrive differently
};
// One time in three hostile, else friendly and in a group only at a device level of exactly 50.
void activation_summon_risky(const activation_use& use, int type, const activation_summon_texts& texts);
// Three draining bolts of dam, each that drains healing the player as much.
void activation_vampiric(int dir, int dam);
