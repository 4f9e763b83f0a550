// Wolves!: the hut on the edge of town laid as the quest level, its pack scattered over it, cleared
// when the last hostile wolf dies, and reported at the giver.
#include "game/wolves_quest.h"

#include "cave/dungeon_flags.h"
#include "cave/level_state.h"
#include "foundation/colors.h"
#include "foundation/hooks.h"
#include "foundation/messages.h"
#include "foundation/random.h"
#include "foundation/screen_text.h"
#include "game/quest_hut_levels.h"
#include "game/quests.h"

namespace {

// Lays the hut as the quest level and scatters wolves and wargs through it, then waits for the
// place to be cleared. The shared hut helpers decide when a death has cleared it and carry out the
// completion; this code supplies the map, the races and the messages.
constexpr int WOLF_RACE = 196;
constexpr int WARG_RACE = 257;
constexpr int NEXT_ON_LINE = 10;
constexpr const char* WOLVES_MAP = "wolves.map";

bool wolves_geb(const char*) {
    if (!lay_quest_hut(QUEST_WOLVES, WOLVES_MAP)) return false;
    level_flags2 |= DF2_NO_GENO;
    // Each race gets its own roll of 4d4, so between 4 and 16 of each are asked for, 8 to 32 in
    // all.
    scatter_race_in_hut(WOLF_RACE, damroll(4, 4), 50);
    scatter_race_in_hut(WARG_RACE, damroll(4, 4), 50);
    return true;
}

bool wolves_monster_death(const char*) {
    // Most of the work is in the test: the helper is handed both handlers along with the quest,
    // and completion follows only when it reports the hut cleared.
    if (!hut_cleared_by_death(QUEST_WOLVES, wolves_monster_death, wolves_geb)) return false;
    hut_quest_completed(QUEST_WOLVES, "Lothlorien is safer now.");
    return false;
}

bool wolves_finish(const char* fmt) {
    if (hook_arg_int(fmt) != QUEST_WOLVES) return false;
    c_put_str(TERM_YELLOW, "Thank you for killing the pack of wolves!", 8, 0);
    c_put_str(TERM_YELLOW, "You can use the hut as your house as a reward.", 9, 0);
    if (quest_aux[QUEST_WOLVES].plot) *quest_aux[QUEST_WOLVES].plot = NEXT_ON_LINE;
    return true;
}

} // namespace

int quest_wolves_init(int q) {
    if (!hut_quest_open(q)) return 0;
    add_hook(HOOK_MONSTER_DEATH, wolves_monster_death, "wolves_monster_death");
    add_hook(HOOK_QUEST_FINISH, wolves_finish, "wolves_finish");
    add_hook(HOOK_GEN_QUEST, wolves_geb, "wolves_geb");
    return 0;
}
