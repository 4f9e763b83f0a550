// Spiders of Mirkwood: the blocked forest path laid as the quest level, cleared when no hostile
// monster is left, and rewarded at the giver with a potion of Augmentation.
#include "game/spider_quest.h"

#include "foundation/colors.h"
#include "foundation/hooks.h"
#include "foundation/messages.h"
#include "foundation/screen_text.h"
#include "game/quest_hut_levels.h"
#include "game/quest_rewards.h"
#include "game/quests.h"
#include "gamedata/startup_tables.h"
#include "objects/consumable_svals.h"
#include "objects/object_flags.h"
#include "player/gods.h"
#include "player/player_type.h"

namespace {

constexpr int NEXT_ON_LINE = 11;
constexpr const char* SPIDERS_MAP = "spiders.map";

quest_type& spiders() {
    return quest_aux[QUEST_SPIDERS];
}

bool spider_gen(const char*) {
    return lay_quest_hut(QUEST_SPIDERS, SPIDERS_MAP);
}

bool spider_death(const char*);

void spiders_driven_away() {
    cmsg_print(TERM_YELLOW, "The forest is now safer, thanks to you.");
    if (player->pgod == GOD_YAVANNA) {
        cmsg_print(TERM_L_GREEN, "You feel the gentle touch of Yavanna, she is smiling at you.");
        inc_piety(GOD_YAVANNA, 6000);
    }
    spiders().status = QUEST_STATUS_COMPLETED;
    del_hook(HOOK_MONSTER_DEATH, spider_death);
    process_hooks_restart = 1;
}

bool spider_death(const char*) {
    if (player->inside_quest == QUEST_SPIDERS && hut_hostiles() <= 1) spiders_driven_away();
    return false;
}

bool spider_finish(const char* fmt) {
    if (hook_arg_int(fmt) != QUEST_SPIDERS) return false;
    c_put_str(TERM_YELLOW, "All of us praise your mighty deed in driving back the", 8, 0);
    c_put_str(TERM_YELLOW, "menace. Take this as a reward.", 9, 0);
    quest_kind_reward(TV_POTION, SV_POTION_AUGMENTATION, 1);
    if (spiders().plot) *spiders().plot = NEXT_ON_LINE;
    // The walk stops on this TRUE: a restart asked for here would linger into the next walk.
    del_hook(HOOK_QUEST_FINISH, spider_finish);
    if (NEXT_ON_LINE < max_q_idx && quest_aux[NEXT_ON_LINE].init) quest_aux[NEXT_ON_LINE].init(NEXT_ON_LINE);
    return true;
}

} // namespace

int quest_spider_init(int q) {
    const s16 s = quest_aux[q].status;
    if (s < QUEST_STATUS_TAKEN || s >= QUEST_STATUS_FINISHED) return 0;
    add_hook(HOOK_MONSTER_DEATH, spider_death, "spider_death");
    add_hook(HOOK_GEN_QUEST, spider_gen, "spider_gen");
    add_hook(HOOK_QUEST_FINISH, spider_finish, "spider_finish");
    return 0;
}
