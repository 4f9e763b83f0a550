// Stand-ins for the quest-giver and event quests: until their callbacks are written, taking one of
// these quests registers nothing, so it can be taken but never advances.
#include "game/quest_init_standins.h"

int quest_thieves_init(int) {
    return 0;
}

int quest_hobbit_init(int) {
    return 0;
}

int quest_nazgul_init(int) {
    return 0;
}

int quest_troll_init(int) {
    return 0;
}

int quest_wight_init(int) {
    return 0;
}

int quest_narsil_init(int) {
    return 0;
}

int quest_shroom_init(int) {
    return 0;
}
