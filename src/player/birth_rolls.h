// The numbers a new character is rolled with: stats, hit points, history, age, size, gold and a name.
#pragma once

#include "foundation/types.h"

// Points a point-based character spends; the cost of each stat value 10..18.
#define POINT_BUDGET 48
int point_stat_cost(int value);

// The summed stat adjustment of race, subrace and class.
int birth_stat_adjustment(int stat);
// Raises or lowers a rolled stat by amount steps; fixed takes the largest step above 18 instead of a roll.
int adjust_stat(int value, int amount, bool fixed);
// Rolls the six stats with their adjustments, and the luck.
void roll_stats();
// Rolls the hit-point table and sets the level, hit die and experience factor of a new character.
void roll_hp_table();
// Rolls the table again from the character's hit die, recalculates the hit points and tells the life
// rating.
void reroll_hp_table();
// Builds the four history lines and the social class from the race's charts.
void make_history();
void roll_age();
void roll_height_weight();
// The starting gold, less for good stats.
void get_money();
// A name of three random syllables, at most 31 characters.
void random_player_name(char* buffer, size_t size);
// Ends the program when a race's history charts name a chart with no entry or a chart without a 100 roll.
void check_history_charts();
