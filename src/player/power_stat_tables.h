// The stat tables that skill powers read for their failure chance and their mana price.
#pragma once

#include "foundation/types.h"
#include "player/stat_tables.h"

// The lowest failure chance a stat allows, by stat index.
extern const byte stat_min_fail[STAT_TABLE_SIZE];
// How much a stat lowers a failure chance, by stat index.
extern const byte stat_fail_bonus[STAT_TABLE_SIZE];
// A stat's share in using a monster body's powers for free, by stat index.
extern const byte stat_adj_power[STAT_TABLE_SIZE];
