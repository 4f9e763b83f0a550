// The Trolls Glade: Tom the Stone Troll holds the glade with an artifact sword, the first other death
// of a visit springs the trolls' ambush, and Tom's death completes the quest.
#include "game/troll_quest.h"

#include "cave/cave_grid.h"
#include "cave/features.h"
#include "foundation/colors.h"
#include "foundation/hooks.h"
#include "foundation/messages.h"
#include "foundation/random.h"
#include "foundation/screen_text.h"
#include "game/quest_hut_levels.h"
#include "game/quests.h"
#include "gamedata/name_lookups.h"
#include "gamedata/object_info.h"
#include "monsters/monster_list.h"
#include "monsters/monster_place.h"
#include "monsters/monster_type.h"
#include "objects/lookup_kind.h"
#include "objects/object_flags.h"
#include "objects/object_make.h"
#include "objects/object_record.h"
#include "objects/object_type.h"
#include "player/player_type.h"

namespace {

// Lays the glade map as a quest level, puts Tom on its marker grids with his sword, and reacts to
// the deaths that follow. quest_troll_init registers the handlers while the quest is taken but not
// finished, and from then on the game's hooks drive generation, deaths and the report to the
// giver. The handlers share the quest's record: data[0] tells whether the ambush has sprung on
// this visit, and status becomes completed when Tom dies. The report then moves the plot line on
// and calls the next quest's init.
constexpr const char* TROLLS_MAP = "trolls.map";
constexpr int TOMS_SWORD = 73;
constexpr int SV_BROAD_SWORD = 16;
constexpr int NEXT_ON_LINE = 7;
constexpr int STAIRS_Y = 3, STAIRS_X = 3;

quest_type& trolls() {
    return quest_aux[QUEST_TROLL];
}

int tom() {
    return test_monster_name("Tom the Stone Troll");
}

// The artifact is made only while none of it exists, so a second visit never doubles it; with no
// free object slot monster_carry returns it to the pool.
void arm_tom(s16 m) {
    const s16 k = lookup_kind(TV_SWORD, SV_BROAD_SWORD);
    // These tests also cover artifact tables that are absent or too short for index 73; Tom then
    // goes without the sword.
    if (k <= 0 || !a_info || !a_allow_special || TOMS_SWORD >= max_a_idx || a_info[TOMS_SWORD].cur_num)
        return;
    object_type sword;
    object_prep(&sword, k);
    sword.name1 = TOMS_SWORD;
    const byte allowed = a_allow_special[TOMS_SWORD];
    // The artifact is allowed only for the length of the apply_magic call. The earlier value goes
    // back straight after, so the permission does not outlast this one sword.
    a_allow_special[TOMS_SWORD] = 1;
    apply_magic(&sword, -1, true, true, true);
    a_allow_special[TOMS_SWORD] = allowed;
    monster_carry(&m_list[m], m, &sword);
}

bool troll_gen(const char*) {
    quest_map_corner corner;
    if (!lay_quest_hut(QUEST_TROLL, TROLLS_MAP, &corner)) return false;
    const int r_idx = tom();
    scan_quest_map_area(corner, [&](int y, int x) {
        if (cave_grid[y][x].feat != FEAT_MARKER) return;
        if (const s16 m = place_quest_race(y, x, r_idx, MSTATUS_ENEMY)) arm_tom(m);
    });
    // A newly laid glade rearms the ambush; without this a second visit would find data[0] still 1
    // and stay quiet.
    trolls().data[0] = 0;
    return true;
}

bool troll_death(const char*);

void tom_killed() {
    if (in_bounds(STAIRS_Y, STAIRS_X)) cave_set_feat(STAIRS_Y, STAIRS_X, FEAT_LESS);
    cmsg_print(TERM_YELLOW, "Without Tom the trolls wont be able to do much.");
    trolls().status = QUEST_STATUS_COMPLETED;
    del_hook(HOOK_MONSTER_DEATH, troll_death);
    // The handler has just removed itself from the list being walked, so the walk is asked to
    // start over rather than continue from the removed entry.
    process_hooks_restart = 1;
}

void spring_ambush() {
    const quest_map_corner corner = measure_quest_map(TROLLS_MAP);
    // Set before any troll is placed, so later deaths on this visit, the ambushers' included, do
    // not spring it again.
    trolls().data[0] = 1;
    msg_print("Oops, seems like an ambush...");
    const int forest = test_monster_name("Forest troll"), stone = test_monster_name("Stone troll");
    scan_quest_map_area(corner, [&](int y, int x) {
        if (!(cave_grid[y][x].info & CAVE_SPEC)) return;
        cave_set_feat(y, x, FEAT_GRASS);
        cave_info_remove(y, x, CAVE_SPEC);
        // Each marked grid rolls for itself, with even chances for the two races. If the chosen
        // name was not found, the range check fails and the grid merely turns to grass.
        const int r_idx = rand_div_int(100) < 50 ? stone : forest;
        if (r_idx > 0 && r_idx < max_r_idx) place_monster_one(y, x, r_idx, 0, false, MSTATUS_ENEMY);
    });
}

bool troll_death(const char* fmt) {
    const s32 m = hook_arg_int(fmt);
    if (player->inside_quest != QUEST_TROLL || m <= 0 || m >= m_max) return false;
    const int r_idx = tom();
    // Tom is tested before the ambush flag: if his is the first death, the quest completes and no
    // ambush follows.
    if (r_idx > 0 && m_list[m].r_idx == r_idx)
        tom_killed();
    else if (trolls().data[0] == 0)
        spring_ambush();
    return false;
}

bool troll_finish(const char* fmt) {
    if (hook_arg_int(fmt) != QUEST_TROLL) return false;
    c_put_str(TERM_YELLOW, "I heard about your noble deeds.", 8, 0);
    c_put_str(TERM_YELLOW, "Keep what you found .. may it serve you well.", 9, 0);
    if (trolls().plot) *trolls().plot = NEXT_ON_LINE;
    // The walk stops on this TRUE: a restart asked for here would linger into the next walk.
    del_hook(HOOK_QUEST_FINISH, troll_finish);
    if (NEXT_ON_LINE < max_q_idx && quest_aux[NEXT_ON_LINE].init) quest_aux[NEXT_ON_LINE].init(NEXT_ON_LINE);
    return true;
}

} // namespace

int quest_troll_init(int q) {
    const s16 s = quest_aux[q].status;
    if (s < QUEST_STATUS_TAKEN || s >= QUEST_STATUS_FINISHED) return 0;
    add_hook(HOOK_MONSTER_DEATH, troll_death, "troll_death");
    add_hook(HOOK_GEN_QUEST, troll_gen, "troll_gen");
    add_hook(HOOK_QUEST_FINISH, troll_finish, "troll_finish");
    return 0;
}
