// The built-in quests' set-up routines, one per record of the built-in table.
#include "game/quest_inits.h"

#include "game/between_quest.h"
#include "game/dragons_quest.h"
#include "game/eol_quest.h"
#include "game/evil_quest.h"
#include "game/haunted_quest.h"
#include "game/hobbit_quest.h"
#include "game/invasion_quest.h"
#include "game/main_plot.h"
#include "game/narsil_quest.h"
#include "game/nazgul_quest.h"
#include "game/nirnaeth_quest.h"
#include "game/poison_quest.h"
#include "game/random_quests.h"
#include "game/shroom_quest.h"
#include "game/spider_quest.h"
#include "game/thieves_quest.h"
#include "game/thrain_quest.h"
#include "game/troll_quest.h"
#include "game/wight_quest.h"
#include "game/wolves_quest.h"

namespace {

// Registers no hooks; it fills the table places that have no routine of their own and answers for
// indexes outside the table.
int quest_null_init(int) {
    return 0;
}

// The position in this list is the quest index, so the order must match the built-in records:
// quest_random_init stands at 5, which is QUEST_RANDOM, and quest_poison_init at 11, which is
// QUEST_POISON. A list that is too short still compiles and leaves null pointers at its end.
const quest_init_fn builtin_inits[QUEST_BUILTIN_COUNT] = {
    quest_null_init,     quest_necro_init,   quest_sauron_init, quest_morgoth_init, quest_thieves_init,
    quest_random_init,   quest_hobbit_init,  quest_nazgul_init, quest_troll_init,   quest_wight_init,
    quest_spider_init,   quest_poison_init,  quest_narsil_init, quest_eol_init,     quest_nirnaeth_init,
    quest_invasion_init, quest_between_init, quest_one_init,    quest_shroom_init,  quest_thrain_init,
    quest_ultrag_init,   quest_null_init,    quest_wolves_init, quest_dragons_init, quest_haunted_init,
    quest_evil_init,
};

} // namespace

quest_init_fn builtin_quest_init(int q) {
    // An index out of range gets quest_null_init instead of a null pointer, so the result can be
    // called without a test.
    return q >= 0 && q < QUEST_BUILTIN_COUNT ? builtin_inits[q] : quest_null_init;
}
