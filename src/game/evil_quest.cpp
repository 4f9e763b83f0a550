// Evil!: the burrow dug too deep laid as the quest level with its six creatures on it; clearing it
// ends the quest at once and closes the giver's line.
#include "game/evil_quest.h"

#include "cave/dungeon_flags.h"
#include "cave/level_state.h"
#include "foundation/colors.h"
#include "foundation/hooks.h"
#include "foundation/messages.h"
#include "foundation/screen_text.h"
#include "game/quest_hut_levels.h"
#include "game/quests.h"

namespace {

constexpr int EVIL_RACE = 996;
constexpr const char* EVIL_MAP = "evil.map";

bool evil_geb(const char*) {
    if (!lay_quest_hut(QUEST_EVIL, EVIL_MAP)) return false;
    level_flags2 |= DF2_NO_GENO;
    scatter_race_in_hut(EVIL_RACE, 6, 0);
    return true;
}

bool evil_monster_death(const char*) {
    if (!hut_cleared_by_death(QUEST_EVIL, evil_monster_death, evil_geb)) return false;
    quest_aux[QUEST_EVIL].status = QUEST_STATUS_FINISHED;
    if (quest_aux[QUEST_EVIL].plot) *quest_aux[QUEST_EVIL].plot = 0;
    cmsg_print(TERM_YELLOW, "Khazad-Dum is safer now.");
    return false;
}

// Runs only when something else marked the quest completed: clearing it finishes it outright.
bool evil_finish(const char* fmt) {
    if (hook_arg_int(fmt) != QUEST_EVIL) return false;
    c_put_str(TERM_YELLOW, "Thank you for saving us!", 8, 0);
    c_put_str(TERM_YELLOW, "You can use the cave as your house as a reward.", 9, 0);
    if (quest_aux[QUEST_EVIL].plot) *quest_aux[QUEST_EVIL].plot = 0;
    return true;
}

} // namespace

int quest_evil_init(int q) {
    if (!hut_quest_open(q)) return 0;
    add_hook(HOOK_MONSTER_DEATH, evil_monster_death, "evil_monster_death");
    add_hook(HOOK_QUEST_FINISH, evil_finish, "evil_finish");
    add_hook(HOOK_GEN_QUEST, evil_geb, "evil_geb");
    return 0;
}
