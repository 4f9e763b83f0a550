// Haunted House!: the haunted building laid as the quest level, its undead and traps scattered over
// it, cleared by the last hostile death, and reported at the giver.
#include "game/haunted_quest.h"

#include "cave/dungeon_flags.h"
#include "cave/level_state.h"
#include "cave/trap_place.h"
#include "foundation/colors.h"
#include "foundation/hooks.h"
#include "foundation/messages.h"
#include "foundation/random.h"
#include "foundation/screen_text.h"
#include "game/quest_hut_levels.h"
#include "game/quests.h"
#include "gamedata/monster_info.h"
#include "monsters/monster_place.h"

namespace {

// Builds the haunted level and carries the quest from there to its reward. The init adds three
// hooks while the quest is open: generation lays the building and fills it, a monster's death may
// complete the quest, and the finish hook thanks the player and moves the giver's plot on to quest
// 16.
constexpr int NEXT_ON_LINE = 16;
constexpr int GHOST_RACE = 477;
constexpr const char* HAUNTED_MAP = "haunted.map";
constexpr int HAUNTS[] = {65,  100, 124, 125, 133, 231, 273, 327, 365, 416, 418,
                          507, 508, 533, 534, 553, 554, 555, 577, 607, 622, 665};
constexpr int HAUNT_COUNT = int(sizeof HAUNTS / sizeof HAUNTS[0]);

void place_haunt(int y, int x) {
    // Each of the 22 races is equally likely, and one can be drawn more than once.
    const int r_idx = HAUNTS[rand_div_int(HAUNT_COUNT)];
    // A race past the end of the loaded list is skipped, so a shorter list gives fewer haunts.
    if (r_idx < max_r_idx) place_monster_one(y, x, r_idx, 0, false, MSTATUS_ENEMY);
}

bool haunted_geb(const char*) {
    if (!lay_quest_hut(QUEST_HAUNTED, HAUNTED_MAP)) return false;
    level_flags2 |= DF2_NO_GENO;
    scatter_race_in_hut(GHOST_RACE, 12, 0);
    // Four four-sided dice ask for 4 to 16 haunts; the same roll plus 10 below asks for 14 to 26
    // traps.
    scatter_in_hut(damroll(4, 4), place_haunt);
    scatter_in_hut(damroll(4, 4) + 10, [](int y, int x) { place_trap(y, x); });
    return true;
}

bool haunted_monster_death(const char*) {
    if (!hut_cleared_by_death(QUEST_HAUNTED, haunted_monster_death, haunted_geb)) return false;
    hut_quest_completed(QUEST_HAUNTED, "Minas Anor is safer now.");
    // The result is false even on completion, so the hook walk goes on to the other death
    // handlers.
    return false;
}

bool haunted_finish(const char* fmt) {
    if (hook_arg_int(fmt) != QUEST_HAUNTED) return false;
    c_put_str(TERM_YELLOW, "Thank you for saving us!", 8, 0);
    c_put_str(TERM_YELLOW, "You can use the cave as your house as a reward.", 9, 0);
    if (quest_aux[QUEST_HAUNTED].plot) *quest_aux[QUEST_HAUNTED].plot = NEXT_ON_LINE;
    return true;
}

} // namespace

int quest_haunted_init(int q) {
    if (!hut_quest_open(q)) return 0;
    add_hook(HOOK_MONSTER_DEATH, haunted_monster_death, "haunted_monster_death");
    add_hook(HOOK_QUEST_FINISH, haunted_finish, "haunted_finish");
    add_hook(HOOK_GEN_QUEST, haunted_geb, "haunted_geb");
    return 0;
}
