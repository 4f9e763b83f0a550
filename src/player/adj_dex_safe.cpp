// The balance table by dexterity index: the thief's hand is shaken off this often.
#include "player/stat_tables.h"

const byte adj_dex_safe[STAT_TABLE_SIZE] = {
    0,  1,  2,  3,  4,  5,  5,  6,  6,   7,   7,   8,   8,   9,   9,   10,  10,  15,  15,
    20, 25, 30, 35, 40, 45, 50, 60, 70, 80, 90, 100, 100, 100, 100, 100, 100, 100, 100,
};
