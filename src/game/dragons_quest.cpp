// Dragons!: the building on the edge of town laid as the quest level, mountains and a flight of
// dragons scattered over it, cleared by the last hostile death, and reported at the giver.
#include "game/dragons_quest.h"

#include "cave/cave_grid.h"
#include "cave/dungeon_flags.h"
#include "cave/features.h"
#include "cave/level_state.h"
#include "foundation/colors.h"
#include "foundation/hooks.h"
#include "foundation/messages.h"
#include "foundation/random.h"
#include "foundation/screen_text.h"
#include "game/quest_hut_levels.h"
#include "game/quests.h"
#include "gamedata/cave_info.h"
#include "gamedata/monster_info.h"
#include "monsters/monster_place.h"

namespace {

constexpr int NEXT_ON_LINE = 13;
constexpr const char* DRAGONS_MAP = "dragons.map";

// The rarest flight first; a draw of 0 in 100 takes it, 1 to 32 the second, 33 to 65 the third.
constexpr int DRAGON_FLIGHTS[4][8] = {
    {601, 617, 644, 624, 602, 645, 618, 675},
    {163, 164, 167, 166, 218, 219, 165, 204},
    {459, 460, 563, 546, 462, 559, 461, 556},
    {560, 549, 589, 592, 562, 590, 561, 593},
};

int draw_dragon() {
    const int i = rand_div_int(8), r = rand_div_int(100);
    const int flight = r == 0 ? 0 : r <= 32 ? 1 : r <= 65 ? 2 : 3;
    return DRAGON_FLIGHTS[flight][i];
}

bool mountain_grid(int y, int x) {
    return hut_grid_free(y, x) && !(f_info[cave_grid[y][x].feat].flags1 & FF1_NO_WALK);
}

void place_dragon(int y, int x) {
    const int r_idx = draw_dragon();
    const bool asleep = rand_div_int(100) < 33;
    if (r_idx < max_r_idx) place_monster_one(y, x, r_idx, 0, asleep, MSTATUS_ENEMY);
}

bool dragons_geb(const char*) {
    if (!lay_quest_hut(QUEST_DRAGONS, DRAGONS_MAP)) return false;
    level_flags2 |= DF2_NO_GENO;
    scatter_in_hut_if(35, mountain_grid, [](int y, int x) { cave_set_feat(y, x, FEAT_MOUNTAIN); });
    scatter_in_hut(25, place_dragon);
    return true;
}

bool dragons_monster_death(const char*) {
    if (!hut_cleared_by_death(QUEST_DRAGONS, dragons_monster_death, dragons_geb)) return false;
    hut_quest_completed(QUEST_DRAGONS, "Gondolin is safer now.");
    return false;
}

bool dragons_finish(const char* fmt) {
    if (hook_arg_int(fmt) != QUEST_DRAGONS) return false;
    c_put_str(TERM_YELLOW, "Thank you for killing the dragons!", 8, 0);
    c_put_str(TERM_YELLOW, "You can use the cave as your house as a reward.", 9, 0);
    if (quest_aux[QUEST_DRAGONS].plot) *quest_aux[QUEST_DRAGONS].plot = NEXT_ON_LINE;
    return true;
}

} // namespace

int quest_dragons_init(int q) {
    if (!hut_quest_open(q)) return 0;
    add_hook(HOOK_MONSTER_DEATH, dragons_monster_death, "dragons_monster_death");
    add_hook(HOOK_QUEST_FINISH, dragons_finish, "dragons_finish");
    add_hook(HOOK_GEN_QUEST, dragons_geb, "dragons_geb");
    return 0;
}
