// The list screen of the innate powers the character owns, and the power command.
#pragma once

#include "gamedata/startup_tables.h"

#define POWER_LIST_PAGE 20

// One page of the list from `start` (drawn when `show`); the prompt is always drawn.
void print_power_list(const int rows[], int start, int count, bool show);
// The list screen: the chosen row with its index in *power, or null with *power = -1.
const power_type* select_power(int* power);
