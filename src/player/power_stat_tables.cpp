// The stat tables of the skill powers.
#include "player/power_stat_tables.h"

// Three tables with one entry per stat index: as the stat rises, the lowest failure chance falls
// from 99 to 0, the failure bonus climbs from 0 to 20 and the power share from 5 to 39.
const byte stat_min_fail[STAT_TABLE_SIZE] = {
    99, 99, 99, 99, 99, 50, 30, 20, 15, 12, 11, 10, 9, 8, 7, 6, 6, 5, 5,
    5,  4,  4,  4,  4,  3,  3,  2,  2,  2,  2,  1,  1, 1, 1, 1, 0, 0, 0,
};

const byte stat_fail_bonus[STAT_TABLE_SIZE] = {
    0, 0, 0, 0, 0, 1, 1, 1, 1,  1,  1,  1,  2,  2,  2,  3,  3,  3,  3,
    3, 4, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20,
};

const byte stat_adj_power[STAT_TABLE_SIZE] = {
    5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 22, 24, 26,
    28, 30, 31, 31, 32, 32, 33, 33, 34, 34, 35, 35, 36, 36, 37, 37, 38, 38, 39,
};
