// Which quest the current level belongs to.
#include "cave/level_quest.h"

#include "cave/level_state.h"
#include "game/random_quests.h"
#include "player/player_type.h"

namespace {
// The quest table's record shared by every random quest.
const int random_quest_index = 5;
} // namespace

int random_quest_here() {
    if (dun_level < 1 || dun_level > 98) return 0;
    if (!(level_flags1 & DF1_PRINCIPAL)) return 0;
    if (!random_quests[dun_level].type) return 0;
    if (is_sword_random_quest()) return 0;
    return dun_level;
}

int get_level_quest(int) {
    if (player->inside_quest) return player->inside_quest;
    if (random_quest_here()) return random_quest_index;
    return 0;
}
