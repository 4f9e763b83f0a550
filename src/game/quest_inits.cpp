// The built-in quests' set-up routines.
#include "game/quest_inits.h"

namespace {
int quest_init_none(int q_idx) {
    (void)q_idx;
    return 0;
}
} // namespace

// No built-in quest is written yet: each one's set-up registers nothing.
quest_init_fn builtin_quest_init(int q) {
    (void)q;
    return quest_init_none;
}
