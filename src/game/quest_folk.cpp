// Quest characters: where they stand, who they are, and what they say.
#include "game/quest_folk.h"

#include "cave/cave_grid.h"
#include "cave/features.h"
#include "cave/level_state.h"
#include "cave/line_of_sight.h"
#include "cave/wilderness.h"
#include "foundation/messages.h"
#include "foundation/random.h"
#include "gamedata/cave_info.h"
#include "gamedata/monster_info.h"
#include "gamedata/name_lookups.h"
#include "monsters/monster_list.h"
#include "monsters/monster_place.h"
#include "monsters/monster_type.h"
#include "objects/floor.h"
#include "objects/object_flags.h"
#include "objects/object_record.h"
#include "objects/object_type.h"
#include "objects/pack.h"
#include "player/player_type.h"

namespace {

// Not seen from the player's grid and not ground the player remembers, so nobody appears in view.
bool unseen_town_floor(int y, int x) {
    // The floor test comes first because it also checks the bounds, which the cave_grid index on
    // the next line relies on.
    if (!quest_folk_floor(y, x)) return false;
    if (f_info[cave_grid[y][x].feat].flags1 & FF1_REMEMBER) return false;
    return !los(player->py, player->px, y, x);
}

} // namespace

bool quest_folk_is(int m_idx, const char* race_name) {
    // Slot 0, slots from m_max on and slots whose r_idx is 0 hold no live monster, so they are
    // turned down before any name lookup.
    if (m_idx <= 0 || m_idx >= m_max || !m_list[m_idx].r_idx) return false;
    const int r_idx = test_monster_name(race_name);
    return r_idx > 0 && m_list[m_idx].r_idx == r_idx;
}

bool quest_folk_floor(int y, int x) {
    if (!in_bounds(y, x)) return false;
    const cave_type& c = cave_grid[y][x];
    return (f_info[c.feat].flags1 & FF1_FLOOR) && c.feat != FEAT_MON_TRAP && !c.m_idx &&
           !(y == player->py && x == player->px);
}

s16 quest_folk_place(int y, int x, const char* race_name, int status) {
    const int r_idx = test_monster_name(race_name);
    if (r_idx <= 0 || r_idx >= max_r_idx) return 0;
    // The race is let through only while place_monster_one runs; the result is kept in m_idx so
    // that the flag is lowered again whether or not the placement worked.
    m_allow_special[r_idx] = 1;
    const s16 m_idx = place_monster_one(y, x, r_idx, 0, false, status);
    m_allow_special[r_idx] = 0;
    return m_idx;
}

s16 quest_folk_place_in_town(const char* race_name) {
    // A race the module lacks returns here, before up to QUEST_FOLK_TRIES draws are spent on it.
    if (test_monster_name(race_name) <= 0) return 0;
    int y = 0, x = 0;
    for (int tries = 0; tries < QUEST_FOLK_TRIES; tries++) {
        // The draw adds 0 to 19 to the middle less 9, so a level 66 rows high gives rows 24 to 43.
        y = cur_hgt / 2 - 9 + rand_div_int(20);
        x = cur_wid / 2 - 9 + rand_div_int(20);
        if (unseen_town_floor(y, x)) break;
    }
    // Reached after a good draw or when the tries run out; in the second case the last grid has
    // failed unseen_town_floor.
    return quest_folk_place(y, x, race_name, MSTATUS_ENEMY);
}

bool quest_folk_in_town(int town) {
    return town > 0 && town < max_towns && !player->wild_mode && dun_level == 0 && player->town_num == town;
}

object_type* quest_folk_offered(int item) {
    if (item < 0 || item >= INVEN_PACK) return nullptr;
    object_type* o = &player->inventory_real[item];
    // An empty pack slot has k_idx 0 and counts as no offer.
    return o->k_idx ? o : nullptr;
}

void quest_folk_say(std::initializer_list<const char*> lines) {
    for (const char* line : lines)
        msg_print(line);
}
