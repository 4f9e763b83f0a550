// Quest buildings: the level laid from the map, the scattering over it, and the clearing count.
#include "game/quest_hut_levels.h"

#include <algorithm>

#include "cave/cave_grid.h"
#include "cave/features.h"
#include "cave/level_state.h"
#include "foundation/messages.h"
#include "foundation/random.h"
#include "game/quests.h"
#include "gamedata/cave_info.h"
#include "gamedata/monster_info.h"
#include "monsters/monster_list.h"
#include "monsters/monster_place.h"
#include "monsters/monster_type.h"
#include "player/player_type.h"
#include "script/script_grid_helpers.h"

namespace {

// Covers the level up to cur_hgt and cur_wid, so each grid the map does not draw over stays
// permanent rock.
void fill_solid() {
    for (int y = 0; y < cur_hgt; y++)
        for (int x = 0; x < cur_wid; x++)
            cave_set_feat(y, x, FEAT_PERM_SOLID);
}

} // namespace

bool lay_quest_hut(int q, const char* map, quest_map_corner* corner) {
    if (player->inside_quest != q) return false;
    s32 h = 0, w = 0;
    // The map is measured before anything is laid, so a map that cannot be read leaves the grids,
    // dun_level and the quest's status as they were.
    get_map_size(0, map, &h, &w);
    if (h <= 0 || w <= 0) {
        msg_print("The way in cannot be found.");
        player->inside_quest = 0;
        return false;
    }
    // Only an untaken quest moves on to taken; coming back in with a later status, such as
    // completed, keeps that status.
    if (quest_aux[q].status == QUEST_STATUS_UNTAKEN) quest_aux[q].status = QUEST_STATUS_TAKEN;
    // The rock has to go down before load_map, or it would bury the map.
    fill_solid();
    dun_level = quest_aux[q].level;
    // load_map starts at these coordinates and moves them on, so afterwards they hold the far
    // corner.
    s32 y = 2, x = 2;
    load_map(0, map, &y, &x);
    if (corner) *corner = quest_map_corner{.y = int(y), .x = int(x)};
    return true;
}

quest_map_corner measure_quest_map(const char* map) {
    s32 h = 0, w = 0;
    get_map_size(0, map, &h, &w);
    // A map of 10 rows and 20 columns gives (12, 22), and scan_quest_map_area then visits rows 3
    // to 11 and columns 3 to 21.
    return quest_map_corner{.y = 2 + std::max<int>(h, 0), .x = 2 + std::max<int>(w, 0)};
}

s16 place_quest_race(int y, int x, int r_idx, int status) {
    if (r_idx <= 0 || r_idx >= max_r_idx || !m_allow_special || !in_bounds(y, x)) return 0;
    // The old flag is put back afterwards, so a race that was already allowed stays allowed.
    const byte allowed = m_allow_special[r_idx];
    m_allow_special[r_idx] = 1;
    const s16 m = place_monster_one(y, x, r_idx, 0, false, status);
    m_allow_special[r_idx] = allowed;
    return m;
}

int draw_hut_row() {
    return 3 + rand_div_int(21);
}

int draw_hut_col() {
    return 3 + rand_div_int(31);
}

bool hut_grid_free(int y, int x) {
    if (!in_bounds(y, x)) return false;
    const u32 flags = f_info[cave_grid[y][x].feat].flags1;
    return (flags & FF1_FLOOR) && !(flags & FF1_PERMANENT);
}

void scatter_race_in_hut(int r_idx, int count, int sleep_chance) {
    if (r_idx <= 0 || r_idx >= max_r_idx) return;
    // A draw counts once place_monster_one has been called, and hut_grid_free does not look for
    // monsters, so a draw on an occupied grid can leave the band smaller than count.
    scatter_in_hut(count, [&](int y, int x) {
        place_monster_one(y, x, r_idx, 0, rand_div_int(100) < sleep_chance, MSTATUS_ENEMY);
    });
}

int hut_monsters_at_most(int side) {
    int n = 0;
    for (int i = 1; i < m_max; i++)
        n += m_list[i].r_idx && m_list[i].status <= side;
    return n;
}

int hut_hostiles() {
    return hut_monsters_at_most(MSTATUS_ENEMY);
}

bool hut_cleared_by_death(int q, hook_type death, hook_type gen) {
    // The dying monster still counts: with two hostiles left the first death sees 2 and returns
    // false, the next sees 1 and goes on.
    if (player->inside_quest != q || hut_hostiles() > 1) return false;
    del_hook(HOOK_MONSTER_DEATH, death);
    del_hook(HOOK_GEN_QUEST, gen);
    // The hook lists have just changed, so a walk under way must not carry on from its old place.
    process_hooks_restart = 1;
    return true;
}

bool hut_quest_open(int q) {
    const s16 s = quest_aux[q].status;
    // Statuses 0 to 4 pass, so a failed quest stays open until the giver has moved it to
    // QUEST_STATUS_FAILED_DONE.
    return s >= QUEST_STATUS_UNTAKEN && s < QUEST_STATUS_FINISHED;
}

void hut_quest_completed(int q, const char* news) {
    // The quest giver later turns this status into finished and runs the HOOK_QUEST_FINISH
    // callbacks.
    quest_aux[q].status = QUEST_STATUS_COMPLETED;
    cmsg_print(TERM_YELLOW, news);
}
