// Nirnaeth Arnoediad: a way out through the troll army, completed on the up staircase, and paid in
// gold at the giver when two thirds of the army counted at the start fell.
#include "game/nirnaeth_quest.h"

#include "cave/cave_grid.h"
#include "cave/features.h"
#include "foundation/colors.h"
#include "foundation/hooks.h"
#include "foundation/messages.h"
#include "foundation/screen_text.h"
#include "game/quest_hut_levels.h"
#include "game/quests.h"
#include "monsters/monster_list.h"
#include "monsters/monster_type.h"
#include "player/pending_work.h"
#include "player/player_type.h"

namespace {

constexpr const char* NIRNAETH_MAP = "nirnaeth.map";
constexpr s32 ARMY_BOUNTY = 200000;

quest_type& nirnaeth() {
    return quest_aux[QUEST_NIRNAETH];
}

bool on_nirnaeth_level() {
    return player->inside_quest == QUEST_NIRNAETH;
}

// The level outside the map is solid rock, so every monster on it stands on the map.
int monsters_on_level() {
    int n = 0;
    for (int i = 1; i < m_max; i++)
        n += m_list[i].r_idx != 0;
    return n;
}

bool nirnaeth_gen(const char*) {
    if (!lay_quest_hut(QUEST_NIRNAETH, NIRNAETH_MAP)) return false;
    nirnaeth().data[0] = monsters_on_level();
    nirnaeth().data[1] = 0;
    return true;
}

bool nirnaeth_death(const char*) {
    if (on_nirnaeth_level()) nirnaeth().data[1]++;
    return false;
}

bool nirnaeth_stair(const char*) {
    if (!on_nirnaeth_level() || cave_grid[player->py][player->px].feat != FEAT_LESS) return false;
    cmsg_print(TERM_YELLOW, "You found a way out!");
    nirnaeth().status = QUEST_STATUS_COMPLETED;
    del_hook(HOOK_STAIR, nirnaeth_stair);
    process_hooks_restart = 1;
    return false;
}

bool nirnaeth_finish(const char* fmt) {
    if (hook_arg_int(fmt) != QUEST_NIRNAETH) return false;
    if (nirnaeth().data[0] * 2 / 3 <= nirnaeth().data[1]) {
        c_put_str(TERM_YELLOW, "Not only you found a way out but you also destroyed a good", 8, 0);
        c_put_str(TERM_YELLOW, "number of trolls ! Thanks you so much, take this gold please.", 9, 0);
        c_put_str(TERM_YELLOW, "I also grant you access to the royal jewelry shop!", 10, 0);
        player->au += ARMY_BOUNTY;
        player->redraw |= PR_GOLD;
        player->window |= PW_PLAYER;
    } else {
        c_put_str(TERM_YELLOW, "I thank you for your efforts.", 8, 0);
        c_put_str(TERM_YELLOW, "I grant you access to the royal jewelry shop!", 9, 0);
    }
    if (nirnaeth().plot) *nirnaeth().plot = 0;
    // The walk stops on this TRUE: a restart asked for here would linger into the next walk.
    del_hook(HOOK_QUEST_FINISH, nirnaeth_finish);
    return true;
}

} // namespace

int quest_nirnaeth_init(int q) {
    const s16 s = quest_aux[q].status;
    if (s < QUEST_STATUS_TAKEN || s >= QUEST_STATUS_FINISHED) return 0;
    add_hook(HOOK_MONSTER_DEATH, nirnaeth_death, "nirnaeth_death");
    add_hook(HOOK_GEN_QUEST, nirnaeth_gen, "nirnaeth_gen");
    add_hook(HOOK_STAIR, nirnaeth_stair, "nirnaeth_stair");
    add_hook(HOOK_QUEST_FINISH, nirnaeth_finish, "nirnaeth_finish");
    return 0;
}
