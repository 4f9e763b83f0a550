// The random-quest callbacks that play a quest on its level. Quest 5's data[0] counts the band killed on
// this level, data[1] is 1 once the captive's room stands on it.
#include "game/random_quest_levels.h"

#include <cstdio>

#include "cave/cave_grid.h"
#include "cave/features.h"
#include "cave/level_state.h"
#include "foundation/colors.h"
#include "foundation/format.h"
#include "foundation/hooks.h"
#include "foundation/messages.h"
#include "foundation/random.h"
#include "game/quest_inits.h"
#include "game/quest_map_room.h"
#include "game/quests.h"
#include "game/random_quests.h"
#include "gamedata/monster_info.h"
#include "monsters/monster_list.h"
#include "monsters/monster_place.h"
#include "monsters/monster_type.h"
#include "script/script_ui_helpers.h"

namespace {

// The pointer leads into the quest table, which new_quest moves, so fetch it anew for each use
// instead of keeping it.
s32* quest_words() {
    return quest_aux[QUEST_RANDOM].data;
}

const char* race_name(int r_idx) {
    // A race's name is stored as an offset into the shared text r_name; without that text the name
    // is empty.
    return r_name ? r_name + r_info[r_idx].name : "";
}

// One quest monster of the race at (y, x), marked so that its death counts; whether it stands.
bool place_quest_monster(int y, int x, int r_idx, bool awake) {
    m_allow_special[r_idx] = 1;
    const s16 m = place_monster_one(y, x, r_idx, 0, !awake, MSTATUS_ENEMY);
    m_allow_special[r_idx] = 0;
    // rand_death counts only monsters with this flag, so others of the same race on the level do
    // not advance the quest.
    if (m > 0) m_list[m].mflag |= MFLAG_QUEST;
    return m > 0;
}

// The map's grids become the vault; each marker holds one guard.
void guard_captive_room(int y1, int x1, int y2, int x2, int r_idx) {
    // The far edges are exclusive: a room at row 10 with 5 rows is passed as 10 and 15 and covers
    // rows 10 to 14.
    for (int y = y1; y < y2; y++) {
        for (int x = x1; x < x2; x++) {
            if (!in_bounds(y, x)) continue;
            cave_info_add(y, x, CAVE_ICKY | CAVE_ROOM);
            if (cave_grid[y][x].feat == FEAT_MARKER) place_quest_monster(y, x, r_idx, true);
        }
    }
}

} // namespace

bool rand_new_lvl(const char*) {
    // The words belong to quest 5, so the table must exist and reach past that index before they
    // are written.
    if (!quest_aux || max_q_idx <= QUEST_RANDOM) return false;
    quest_words()[0] = 0;
    // Clearing this word lets rand_gen build a captive's room again on the new level.
    quest_words()[1] = 0;
    return false;
}

bool rand_gen(const char* fmt) {
    // Each call takes the next hook argument, so the block's row must be read before its column.
    const s32 by = hook_arg_int(fmt), bx = hook_arg_int(fmt);
    random_quest_type* q = random_quest_of_level();
    // Sword quests get their band from rand_gen_hero instead, and a level holds at most one
    // captive's room.
    if (!q || is_sword_random_quest() || quest_words()[1]) return false;
    char map[32];
    // The type picks the map and is also the number of kills rand_death waits for: type 3 loads
    // qrand3.map, which needs at least three markers for the rescue to happen.
    std::snprintf(map, sizeof map, "qrand%d.map", q->type);
    quest_room_area room;
    if (!build_quest_map_room(by, bx, map, &room)) return false;
    guard_captive_room(room.y1, room.x1, room.y1 + room.h, room.x1 + room.w, q->r_idx);
    // Set only once the room stands, so a block where it could not be built leaves the next call
    // free to try.
    quest_words()[1] = 1;
    level_rating = s16(level_rating + 10);
    return true;
}

bool rand_gen_hero(const char*) {
    random_quest_type* q = random_quest_of_level();
    // The size test keeps the ranges drawn below at 1 or more.
    if (!q || !is_sword_random_quest() || cur_hgt < 3 || cur_wid < 3) return false;
    // A level without room for the whole band gets as many as fit in a bounded number of draws.
    for (int placed = 0, tries = 0; placed < q->type && tries < RANDOM_QUEST_BAND_TRIES * q->type; tries++) {
        // The outermost rows and columns are left out: a height of 66 gives rows 1 to 64.
        const int y = 1 + rand_div_int(cur_hgt - 2), x = 1 + rand_div_int(cur_wid - 2);
        // The band is placed asleep, and a refused grid uses up a try without counting as placed.
        if (place_quest_monster(y, x, q->r_idx, false)) placed++;
    }
    return false;
}

bool rand_feel(const char*) {
    random_quest_type* q = random_quest_of_level();
    if (!q) return false;
    if (is_sword_random_quest()) {
        cmsg_print(TERM_YELLOW, "A strange man wrapped in a dark cloak steps out of the shadows:");
        cmsg_printf(TERM_YELLOW, "'Ah please help me ! A group of %s stole my sword! I'm nothing without it'",
                    race_name(q->r_idx));
    } else {
        cmsg_printf(TERM_YELLOW, "You hear someone shouting: 'Leave me alone, stupid %s'",
                    race_name(q->r_idx));
    }
    return false;
}

bool rand_death(const char* fmt) {
    const s32 m_idx = hook_arg_int(fmt);
    random_quest_type* q = random_quest_of_level();
    // The index comes from the hook's arguments, so it is checked before m_list is read.
    if (!q || m_idx <= 0 || m_idx >= m_max) return false;
    const monster_type& m = m_list[m_idx];
    if (m.r_idx != q->r_idx || !(m.mflag & MFLAG_QUEST)) return false;
    // The count rises first and is then tested for equality, so the reward comes once: with type 4
    // the fourth death passes, while a fifth makes the count 5 and stops here.
    if (++quest_words()[0] != q->type) return false;
    if (is_sword_random_quest())
        random_quest_return_sword();
    else
        random_quest_rescue();
    return false;
}

bool rand_dump(const char*) {
    int saved = 0;
    // Counts the finished entries of the whole random_quests table, not just the current level's
    // quest.
    for (const random_quest_type& q : random_quests)
        saved += q.done ? 1 : 0;
    char line[64];
    std::snprintf(line, sizeof line, "\n You saved %d princesses.", saved);
    if (saved >= 2)
        print_hook(line);
    else if (saved == 1)
        print_hook("\n You saved one princess.");
    else
        print_hook("\n You saved no princesses.");
    return false;
}
