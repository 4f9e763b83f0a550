// The building services run by action code: the quest giver, identification, the weapon comparison,
// enchanting and repair, fate reading and loans.
#pragma once

#include "foundation/types.h"

struct object_type;

// The quest giver at the quest-information grid (y, x); TRUE asks for the level to be left.
bool quest_giver_action(int y, int x);
void show_quest_info(int q);
// Identifies one item of the player's choice; TRUE whether or not one was chosen.
bool identify_service();
// Shows what two weapons of the player's would do; TRUE when both were chosen. The wielded weapon, the
// player's bonuses and the overflow slot are as before when it returns.
bool compare_weapons();
void show_weapon_damage(const object_type* o, int r, int c);
void show_weapon_slays(const object_type* o, int c, int r);
void show_slay_damage(const object_type* o, int blows, int r, int c, int mult, const char* label,
                      byte colour);
bool is_main_weapon(const object_type* o);
// Raises by one the bonuses below lev / 5 of the objects in slots first..last (of the tval, 0 any);
// TRUE when anything was raised.
bool improve_equipment(int first, int last, int tval, bool armour);
// Makes one unknown fate known, when one is found in 1000 draws.
void building_read_fate();
// Code 52: FALSE when a loan is already owed (nothing is charged), else TRUE, even for a loan of 0.
bool building_take_loan();
// Code 53: pays back what the player asks, cut to the gold beyond the action's price (taken afterwards)
// and to the loan.
void building_pay_loan(s32 price);
