// Wolves!: the hut on the edge of town laid as the quest level, its pack scattered over it, cleared
// when the last hostile wolf dies, and reported at the giver.
#include "game/wolves_quest.h"

#include "cave/cave_grid.h"
#include "cave/dungeon_flags.h"
#include "cave/features.h"
#include "cave/level_state.h"
#include "foundation/colors.h"
#include "foundation/hooks.h"
#include "foundation/messages.h"
#include "foundation/random.h"
#include "foundation/screen_text.h"
#include "game/game_state.h"
#include "game/quests.h"
#include "gamedata/cave_info.h"
#include "gamedata/monster_info.h"
#include "monsters/monster_list.h"
#include "monsters/monster_place.h"
#include "monsters/monster_type.h"
#include "player/player_type.h"
#include "script/script_grid_helpers.h"

namespace {

constexpr int WOLF_RACE = 196;
constexpr int WARG_RACE = 257;
constexpr int NEXT_ON_LINE = 10;
// Draws of grids for one scattered band: a map with too little free floor in the drawing area ends the
// band short instead of drawing for ever.
constexpr int SCATTER_TRIES = 10000;
constexpr const char* WOLVES_MAP = "wolves.map";

quest_type& wolves() {
    return quest_aux[QUEST_WOLVES];
}

bool on_wolves_level() {
    return player->inside_quest == QUEST_WOLVES;
}

bool scatter_grid_free(int y, int x) {
    if (!in_bounds(y, x)) return false;
    const u32 flags = f_info[cave_grid[y][x].feat].flags1;
    return (flags & FF1_FLOOR) && !(flags & FF1_PERMANENT);
}

// A race the module lacks places nothing, never race 0 or a record past the table.
void scatter_band(int r_idx, int count, int sleep_chance) {
    if (r_idx <= 0 || r_idx >= max_r_idx) return;
    for (int tries = 0; count > 0 && tries < SCATTER_TRIES; tries++) {
        const int y = 3 + rand_div_int(21), x = 3 + rand_div_int(31);
        if (!scatter_grid_free(y, x)) continue;
        place_monster_one(y, x, r_idx, 0, rand_div_int(100) < sleep_chance, MSTATUS_ENEMY);
        count--;
    }
}

void fill_solid() {
    for (int y = 0; y < cur_hgt; y++)
        for (int x = 0; x < cur_wid; x++)
            cave_set_feat(y, x, FEAT_PERM_SOLID);
}

// Without its map the hut cannot be built: the visit ends and the level is built again where the player
// came from, instead of leaving the player in solid rock.
bool end_visit_without_map() {
    msg_print("The hut cannot be found.");
    player->inside_quest = 0;
    return false;
}

bool wolves_geb(const char*) {
    if (!on_wolves_level()) return false;
    s32 h = 0, w = 0;
    get_map_size(0, WOLVES_MAP, &h, &w);
    if (h <= 0 || w <= 0) return end_visit_without_map();
    if (wolves().status == QUEST_STATUS_UNTAKEN) wolves().status = QUEST_STATUS_TAKEN;
    fill_solid();
    dun_level = wolves().level;
    s32 y = 2, x = 2;
    load_map(0, WOLVES_MAP, &y, &x);
    level_flags2 |= DF2_NO_GENO;
    scatter_band(WOLF_RACE, damroll(4, 4), 50);
    scatter_band(WARG_RACE, damroll(4, 4), 50);
    return true;
}

// The dying monster is still in the list, so one hostile left means the last one is dying.
int hostile_monsters() {
    int n = 0;
    for (int i = 1; i < m_max; i++)
        n += m_list[i].r_idx && m_list[i].status <= MSTATUS_ENEMY;
    return n;
}

bool wolves_monster_death(const char*) {
    if (!on_wolves_level() || hostile_monsters() > 1) return false;
    wolves().status = QUEST_STATUS_COMPLETED;
    del_hook(HOOK_MONSTER_DEATH, wolves_monster_death);
    del_hook(HOOK_GEN_QUEST, wolves_geb);
    process_hooks_restart = 1;
    cmsg_print(TERM_YELLOW, "Lothlorien is safer now.");
    return false;
}

bool wolves_finish(const char* fmt) {
    if (hook_arg_int(fmt) != QUEST_WOLVES) return false;
    c_put_str(TERM_YELLOW, "Thank you for killing the pack of wolves!", 8, 0);
    c_put_str(TERM_YELLOW, "You can use the hut as your house as a reward.", 9, 0);
    if (wolves().plot) *wolves().plot = NEXT_ON_LINE;
    return true;
}

} // namespace

int quest_wolves_init(int q) {
    const s16 s = quest_aux[q].status;
    if (s < QUEST_STATUS_UNTAKEN || s >= QUEST_STATUS_FINISHED) return 0;
    add_hook(HOOK_MONSTER_DEATH, wolves_monster_death, "wolves_monster_death");
    add_hook(HOOK_QUEST_FINISH, wolves_finish, "wolves_finish");
    add_hook(HOOK_GEN_QUEST, wolves_geb, "wolves_geb");
    return 0;
}
