// Stand-ins for the quest-giver and event quests: until their callbacks are written, taking one of
// these quests registers nothing, so it can be taken but never advances.
#include "game/quest_init_standins.h"

int quest_poison_init(int) {
    return 0;
}

int quest_eol_init(int) {
    return 0;
}

int quest_invasion_init(int) {
    return 0;
}

int quest_between_init(int) {
    return 0;
}
