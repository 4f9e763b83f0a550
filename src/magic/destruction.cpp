// The wipe and the destruction of an area.
#include "cave/cave_grid.h"
#include "cave/dungeon_flags.h"
#include "cave/level_state.h"
#include "foundation/messages.h"
#include "foundation/random.h"
#include "magic/area_grids.h"
#include "magic/earthquake.h"
#include "monsters/monster_list.h"
#include "monsters/monster_place.h"
#include "objects/object_list.h"
#include "player/player_type.h"
#include "player/timed_effects.h"

namespace {

// The message is printed here, so a caller only has to return when this is true.
bool refused_on_special_level() {
    if (!(level_flags2 & DF2_NO_GENO)) return false;
    msg_print("Not on special levels!");
    return true;
}

// Companions bound to a quest outlive the destruction of the area.
bool spared_by_destruction(const monster_type* m) {
    // All three marks are needed; a companion lacking either quest flag is deleted with the rest.
    return m->status == MSTATUS_COMPANION && (m->mflag & MFLAG_QUEST) && (m->mflag & MFLAG_QUEST2);
}

} // namespace

void wipe(int y1, int x1, int r) {
    // A special level is refused with a message, a quest without one.
    if (refused_on_special_level() || player->inside_quest) return;
    for_each_area_grid(y1, x1, r, [](int y, int x) {
        forget_area_grid(y, x);
        s16 m_idx = cave_grid[y][x].m_idx;
        // Every companion outlives the wipe, unlike in destroy_area. Monsters go before the grid
        // is tested, so one standing on a permanent grid is deleted as well.
        if (m_idx > 0 && m_list[m_idx].status != MSTATUS_COMPANION) delete_monster_at(y, x);
        // A permanent grid (a shop's door, a vault's wall) and an artifact's pile stay as they are.
        if (!grid_is_destructible(y, x)) return;
        delete_object(y, x);
        place_floor(y, x);
    });
    // The updates are requested once, after the whole area has changed, and not for each grid.
    area_rewritten_update();
}

void destroy_area(int y1, int x1, int r, bool, bool bypass) {
    // The bypass lifts only the refusal inside a quest; a special level still stops the
    // destruction.
    if (refused_on_special_level() || (player->inside_quest && !bypass)) return;
    bool player_inside = false;
    for_each_area_grid(y1, x1, r, [&](int y, int x) {
        forget_area_grid(y, x);
        // The player's grid is forgotten but keeps its floor and objects. The flag carries the hit
        // out of the walk, so the blast is handled once, afterwards.
        if (y == player->py && x == player->px) {
            player_inside = true;
            return;
        }
        // The centre is also only forgotten, even when the player stands elsewhere: its monster,
        // objects and feature remain.
        if (y == y1 && x == x1) return;
        s16 m_idx = cave_grid[y][x].m_idx;
        if (m_idx > 0 && !spared_by_destruction(&m_list[m_idx])) delete_monster_at(y, x);
        if (!grid_is_destructible(y, x)) return;
        delete_object(y, x);
        // Of the 200 equally likely draws, 20 give granite, 50 quartz, 30 magma and 100 floor, so
        // about half the area ends up open.
        cave_set_feat(y, x, area_rubble_feature(rand_div_int(200)));
    });
    if (player_inside) {
        msg_print("There is a searing blast of light!");
        // Resistance to blindness or to light is enough to prevent it. Otherwise 11 to 20 turns
        // are added to any blindness already running.
        if (!player->resist_blind && !player->resist_lite) set_blind(player->blind + rand_div_int(10) + 11);
    }
    area_rewritten_update();
}
