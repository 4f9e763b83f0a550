// Eol the Dark Elf: a trapped mountain cave with Eol at its far end and the way out under the player;
// killing him completes the quest, fleeing by the staircase fails it.
#include "game/eol_quest.h"

#include <cstring>

#include "cave/cave_grid.h"
#include "cave/features.h"
#include "cave/level_fill.h"
#include "cave/level_state.h"
#include "cave/rooms.h"
#include "cave/trap_place.h"
#include "foundation/colors.h"
#include "foundation/hooks.h"
#include "foundation/inkey.h"
#include "foundation/messages.h"
#include "foundation/prompts.h"
#include "foundation/random.h"
#include "foundation/screen_text.h"
#include "game/quest_rewards.h"
#include "game/quests.h"
#include "gamedata/cave_info.h"
#include "gamedata/monster_info.h"
#include "gamedata/name_lookups.h"
#include "monsters/monster_alloc.h"
#include "monsters/monster_list.h"
#include "monsters/monster_place.h"
#include "objects/object_flags.h"
#include "player/player_type.h"

namespace {

constexpr int NEXT_ON_LINE = 14;
constexpr int CAVE_ROW = 17, CAVE_COL = 27, CAVE_WIDTH = 50, CAVE_HEIGHT = 30;
constexpr int LAMP_SVAL = 3;
constexpr int LAMP_EGO = 163;

quest_type& eol() {
    return quest_aux[QUEST_EOL];
}

bool on_eol_level() {
    return player->inside_quest == QUEST_EOL;
}

// Eol's race, 0 when the module has none.
int eol_race() {
    const int r = test_monster_name("Eol, the Dark Elf");
    return r > 0 && r < max_r_idx ? r : 0;
}

void prepare_cave_features() {
    feat_wall_outer = FEAT_WALL_OUTER;
    feat_wall_inner = FEAT_WALL_INNER;
    for (int i = 0; i < MIX_SIZE; i++) {
        floor_mix[i] = FEAT_FLOOR;
        filler_mix[i] = FEAT_WALL_OUTER;
    }
    for (int y = 0; y < cur_hgt; y++)
        for (int x = 0; x < cur_wid; x++)
            cave_set_feat(y, x, FEAT_PERM_SOLID);
}

// Drawn again until a cave floods, within the carver's own bound (then the area stays rock).
void carve_eol_cave() {
    for (int i = 0; i < FRACTAL_CAVE_TRIES; i++) {
        const int grd = (1 + rand_div_int(4)) ^ 2, roug = (1 + rand_div_int(8)) * (1 + rand_div_int(4));
        const int cutoff = rand_div_int(12) + rand_div_int(7) + rand_div_int(12) + rand_div_int(7) + 4;
        fractal_heightmap(CAVE_ROW, CAVE_COL, CAVE_WIDTH, CAVE_HEIGHT, grd, roug, cutoff);
        if (carve_fractal_cave(CAVE_ROW, CAVE_COL, CAVE_WIDTH, CAVE_HEIGHT, cutoff, false, true)) return;
    }
}

bool cave_grid_qualifies(int y, int x) {
    if (!in_bounds(y, x)) return false;
    const cave_type& c = cave_grid[y][x];
    const u32 flags = f_info[c.feat].flags1;
    return (flags & FF1_FLOOR) && !(flags & FF1_PERMANENT) && c.feat != FEAT_MON_TRAP && !c.o_idx;
}

void place_eol(int y, int x) {
    const int r = eol_race();
    if (!r) return;
    m_allow_special[r] = 1;
    place_monster_one(y, x, r, 0, false, MSTATUS_ENEMY);
    m_allow_special[r] = 0;
}

// Eol on the first qualifying grid from the far end, traps along the way, and the player (never on
// Eol's grid) on the last one, which becomes the way out; a staircase carries no trap.
void stock_eol_cave() {
    bool eol_placed = false;
    for (int x = 49; x >= 2; x--) {
        for (int y = 29; y >= 2; y--) {
            if (!cave_grid_qualifies(y, x)) continue;
            if (!eol_placed) {
                place_eol(y, x);
                eol_placed = true;
            }
            if (rand_div_int(100) < 18) place_trap(y, x);
            if (cave_grid[y][x].m_idx) continue;
            player->py = s16(y);
            player->px = s16(x);
        }
    }
    if (!in_bounds(player->py, player->px) || cave_grid[player->py][player->px].m_idx) return;
    cave_set_feat(player->py, player->px, FEAT_LESS);
    cave_grid[player->py][player->px].t_idx = 0;
}

bool eol_gen(const char*) {
    if (!on_eol_level()) return false;
    player->py = player->px = 0;
    prepare_cave_features();
    dun_level = eol().level;
    choose_mon_num_filter();
    get_mon_num_prep();
    carve_eol_cave();
    stock_eol_cave();
    return true;
}

bool eol_death(const char* fmt) {
    const s32 m = hook_arg_int(fmt);
    if (!on_eol_level() || m <= 0 || m >= m_max || !eol_race() || m_list[m].r_idx != eol_race()) return false;
    cmsg_print(TERM_YELLOW, "Such a sad end...");
    eol().status = QUEST_STATUS_COMPLETED;
    del_hook(HOOK_MONSTER_DEATH, eol_death);
    process_hooks_restart = 1;
    return false;
}

bool eol_alive() {
    const int r = eol_race();
    return r && r_info[r].max_num != 0;
}

bool eol_stair(const char* fmt) {
    const char* way = hook_arg_str(fmt);
    if (!on_eol_level()) return false;
    if (cave_grid[player->py][player->px].feat != FEAT_LESS) return true;
    if (!way || std::strcmp(way, "up") != 0 || !eol_alive()) return false;
    flush();
    if (!get_check("Really abandon the quest?")) return true;
    cmsg_print(TERM_YELLOW, "You flee away from Eol...");
    eol().status = QUEST_STATUS_FAILED;
    del_hook(HOOK_STAIR, eol_stair);
    process_hooks_restart = 1;
    return false;
}

bool eol_fail(const char* fmt) {
    if (hook_arg_int(fmt) != QUEST_EOL) return false;
    c_put_str(TERM_YELLOW, "You fled ! I did not think you would flee...", 8, 0);
    if (eol().plot) *eol().plot = 0;
    // The walk stops on this TRUE: a restart asked for here would linger into the next walk.
    del_hook(HOOK_QUEST_FAIL, eol_fail);
    return true;
}

bool eol_finish(const char* fmt) {
    if (hook_arg_int(fmt) != QUEST_EOL) return false;
    c_put_str(TERM_YELLOW, "A tragedy, but the deed needed to be done.", 8, 0);
    c_put_str(TERM_YELLOW, "Accept my thanks, and that reward.", 9, 0);
    quest_ego_reward(TV_LITE, LAMP_SVAL, LAMP_EGO);
    if (eol().plot) *eol().plot = NEXT_ON_LINE;
    // The walk stops on this TRUE: a restart asked for here would linger into the next walk.
    del_hook(HOOK_QUEST_FINISH, eol_finish);
    if (NEXT_ON_LINE < max_q_idx && quest_aux[NEXT_ON_LINE].init) quest_aux[NEXT_ON_LINE].init(NEXT_ON_LINE);
    return true;
}

} // namespace

int quest_eol_init(int q) {
    const s16 s = quest_aux[q].status;
    if (s < QUEST_STATUS_TAKEN || s >= QUEST_STATUS_FINISHED) return 0;
    add_hook(HOOK_MONSTER_DEATH, eol_death, "eol_death");
    add_hook(HOOK_GEN_QUEST, eol_gen, "eol_gen");
    add_hook(HOOK_STAIR, eol_stair, "eol_stair");
    add_hook(HOOK_QUEST_FAIL, eol_fail, "eol_fail");
    add_hook(HOOK_QUEST_FINISH, eol_finish, "eol_finish");
    return 0;
}
