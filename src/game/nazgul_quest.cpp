// The Dark Horseman: Uvatha rides into Bree while the quest is taken, his death completes it, and the
// giver pays in Athelas; a character below level 30 is not given the quest.
#include "game/nazgul_quest.h"

#include "cave/cave_grid.h"
#include "cave/features.h"
#include "cave/level_state.h"
#include "cave/line_of_sight.h"
#include "foundation/colors.h"
#include "foundation/hooks.h"
#include "foundation/random.h"
#include "foundation/screen_text.h"
#include "game/quest_hut_levels.h"
#include "game/quest_rewards.h"
#include "game/quests.h"
#include "gamedata/cave_info.h"
#include "gamedata/name_lookups.h"
#include "monsters/monster_list.h"
#include "monsters/monster_place.h"
#include "monsters/monster_type.h"
#include "objects/consumable_svals.h"
#include "objects/object_flags.h"
#include "player/player_type.h"
#include "script/script_ui_helpers.h"

namespace {

// Brings one named monster into a town while the quest is taken, and handles its death, the reward
// and the level requirement through hooks. nazgul_gen places him when the town is generated,
// nazgul_death moves the status from TAKEN to COMPLETED, and nazgul_finish pays and clears the
// plot line. The status in quest_aux[QUEST_NAZGUL] links these steps.
constexpr int BREE = 1;
constexpr int HORSEMAN_TRIES = 10000;
constexpr int ATHELAS_GIVEN = 6;
constexpr int LEVEL_NEEDED = 30;

quest_type& nazgul() {
    return quest_aux[QUEST_NAZGUL];
}

int uvatha() {
    return test_monster_name("Uvatha the Horseman");
}

// Accepts a floor grid without a monster trap, monster or player, and out of the player's line of
// sight, so the horseman does not appear in plain view.
bool horseman_grid(int y, int x) {
    const cave_type& c = cave_grid[y][x];
    if (!(f_info[c.feat].flags1 & FF1_FLOOR) || c.feat == FEAT_MON_TRAP || c.m_idx) return false;
    if (y == player->py && x == player->px) return false;
    return !los(player->py, player->px, y, x);
}

// After the tries the last grid drawn is used; the placement itself still refuses a grid no monster
// may stand on.
void horseman_rides_in(int r_idx) {
    // Smaller areas would pass 0 or less as the random range below.
    if (cur_hgt < 5 || cur_wid < 5) return;
    int y = 0, x = 0;
    for (int tries = 0; tries < HORSEMAN_TRIES; tries++) {
        // Keeps clear of the edges: with cur_hgt at 66 the draw is 0 to 61, so y runs from 3 to 64
        // and the last row, 65, is never chosen.
        y = 3 + rand_div_int(cur_hgt - 4);
        x = 3 + rand_div_int(cur_wid - 4);
        if (horseman_grid(y, x)) break;
    }
    place_quest_race(y, x, r_idx, MSTATUS_ENEMY);
}

bool nazgul_gen(const char* fmt) {
    if (hook_arg_int(fmt) != 0 || player->town_num != BREE) return false;
    // He is placed anew each time Bree is generated until his death changes the status.
    if (nazgul().status != QUEST_STATUS_TAKEN) return false;
    const int r_idx = uvatha();
    if (r_idx > 0) horseman_rides_in(r_idx);
    return false;
}

bool nazgul_death(const char* fmt) {
    const s32 m = hook_arg_int(fmt);
    if (nazgul().status != QUEST_STATUS_TAKEN || m <= 0 || m >= m_max) return false;
    const int r_idx = uvatha();
    // An unknown name must not pass, or a list entry with race 0 could complete the quest.
    if (r_idx <= 0 || m_list[m].r_idx != r_idx) return false;
    nazgul().status = QUEST_STATUS_COMPLETED;
    del_hook(HOOK_MONSTER_DEATH, nazgul_death);
    process_hooks_restart = 1;
    return false;
}

bool nazgul_finish(const char* fmt) {
    if (hook_arg_int(fmt) != QUEST_NAZGUL) return false;
    c_put_str(TERM_YELLOW, "I believe he will not come back! Thanks you.", 8, 0);
    c_put_str(TERM_YELLOW, "Some time ago a ranger gave me this,", 9, 0);
    c_put_str(TERM_YELLOW, "I believe this will help you on your quest.", 10, 0);
    quest_kind_reward(TV_FOOD, SV_FOOD_ATHELAS, ATHELAS_GIVEN);
    // Setting the plot line to 0 leaves it without a current quest; the pointer may be null.
    if (nazgul().plot) *nazgul().plot = 0;
    // The walk stops on this TRUE: a restart asked for here would linger into the next walk.
    del_hook(HOOK_QUEST_FINISH, nazgul_finish);
    return true;
}

bool nazgul_forbid(const char* fmt) {
    // TRUE turns the player away: level 29 is refused, level 30 goes through.
    if (hook_arg_int(fmt) != QUEST_NAZGUL || player->lev >= LEVEL_NEEDED) return false;
    c_put_str(TERM_WHITE, "I fear you are not ready for the next quest, come back later.", 8, 0);
    return true;
}

bool nazgul_dump(const char*) {
    if (nazgul().status >= QUEST_STATUS_COMPLETED) print_hook("\n You saved Bree from a dreadful Nazgul.");
    return false;
}

} // namespace

int quest_nazgul_init(int q) {
    const s16 s = quest_aux[q].status;
    // A COMPLETED quest is still in this range because the reward is yet to be paid; the death and
    // generation handlers then do nothing, as both test for TAKEN.
    if (s >= QUEST_STATUS_TAKEN && s < QUEST_STATUS_FINISHED) {
        add_hook(HOOK_MONSTER_DEATH, nazgul_death, "nazgul_death");
        add_hook(HOOK_WILD_GEN, nazgul_gen, "nazgul_gen");
        add_hook(HOOK_QUEST_FINISH, nazgul_finish, "nazgul_finish");
    }
    add_hook(HOOK_CHAR_DUMP, nazgul_dump, "nazgul_dump");
    // Hooked at any status, since the refusal has to work before the quest is taken.
    add_hook(HOOK_INIT_QUEST, nazgul_forbid, "nazgul_forbid");
    return 0;
}
