// Pulling an object to the player's feet, and the name messages give the carried symbiote.
#include "magic/fetch.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "cave/cave_grid.h"
#include "cave/features.h"
#include "cave/grid_tests.h"
#include "cave/map_draw.h"
#include "cave/view_plane.h"
#include "foundation/messages.h"
#include "foundation/quarks.h"
#include "gamedata/cave_info.h"
#include "gamedata/monster_info.h"
#include "interface/targeting.h"
#include "monsters/monster_flags.h"
#include "objects/object_desc.h"
#include "objects/object_list.h"
#include "player/pending_work.h"
#include "player/player_type.h"

// Brings the top object of a distant grid to the player's own grid, and separately builds the
// display name of the symbiote in the INVEN_CARRY slot. For a fetch, fetch_source settles the
// grid, from the target or by walking in a direction, and fetch then checks the weight and relinks
// the object from one floor pile to the other. Both ways of choosing a grid share this distance
// limit.
#define FETCH_MAX_DISTANCE 18

namespace {

// The grid whose first object is fetched, or false (after the message, if any) when there is none.
bool fetch_source(int dir, bool require_los, int* ty, int* tx) {
    if (dir == 5 && target_okay()) {
        int y = target_row, x = target_col;
        if (distance(player->py, player->px, y, x) > FETCH_MAX_DISTANCE) {
            msg_print("You can't fetch something that far away!");
            return false;
        }
        if (!cave_grid[y][x].o_idx) {
            msg_print("There is no object at this place.");
            return false;
        }
        if (require_los && !cave_in_view(y, x)) {
            msg_print("You have no direct line of sight to that location.");
            return false;
        }
        *ty = y, *tx = x;
        return true;
    }
    // Direction 5 without a usable target ends here silently, as it names no direction to walk in.
    // The range test also guards the indexes into ddy and ddx.
    if (dir < 1 || dir > 9 || dir == 5) return false;
    int y = player->py, x = player->px;
    for (;;) {
        y += ddy[dir];
        x += ddx[dir];
        if (!in_bounds(y, x) || distance(player->py, player->px, y, x) > FETCH_MAX_DISTANCE) return false;
        const cave_type* c = &cave_grid[y][x];
        // The walk ends at the first grid that is not plain floor, before looking for objects
        // there, so nothing is pulled through a wall.
        if (!(f_info[c->feat].flags1 & FF1_FLOOR) || c->feat == FEAT_MON_TRAP) return false;
        if (c->o_idx) break;
    }
    *ty = y, *tx = x;
    return true;
}

} // namespace

void fetch(int dir, int wgt, bool require_los) {
    cave_type* here = &cave_grid[player->py][player->px];
    // The player's grid must be empty, because its o_idx is overwritten below and a pile already
    // there would lose its link.
    if (here->o_idx) {
        msg_print("You can't fetch when you're already standing on something.");
        return;
    }
    int ty, tx;
    if (!fetch_source(dir, require_los, &ty, &tx)) return;
    cave_type* c = &cave_grid[ty][tx];
    s16 o_idx = c->o_idx;
    object_type* o = &o_list[o_idx];
    if (o->weight > wgt) {
        msg_print("The object is too heavy.");
        return;
    }
    // The next object becomes the head of the old pile before next_o_idx is cleared. If 7 lies on
    // 3, the old grid keeps 3 and the player's grid gets 7 alone.
    c->o_idx = o->next_o_idx;
    here->o_idx = o_idx;
    o->next_o_idx = 0;
    o->iy = (byte)player->py;
    o->ix = (byte)player->px;
    char name[160];
    object_desc_buf(name, o, 1, 0);
    msg_printf("%^s flies through the air to your feet.", name);
    remember_grid(player->py, player->px);
    player->redraw |= PR_MAP;
}

const char* symbiote_name(bool capitalize) {
    static char text[128];
    const object_type* o = &player->inventory_real[INVEN_CARRY];
    if (!o->k_idx) {
        std::snprintf(text, sizeof(text), "A non-existent symbiote");
        return text;
    }
    const char* race = "";
    bool unique = false;
    // pval is used as a race index, so it is checked first; outside the range the race text stays
    // empty.
    if (o->pval > 0 && o->pval < max_r_idx) {
        race = r_name + r_info[o->pval].name;
        unique = (r_info[o->pval].flags1 & RF1_UNIQUE) != 0;
    }
    const char* named = o->note ? std::strstr(quark_str(o->note), "#named ") : nullptr;
    // A unique's own name wins over a given one. The 7 skips the length of "#named ", and without
    // either the result is "your" and the race.
    if (unique) std::snprintf(text, sizeof(text), "%s", race);
    else if (named) std::snprintf(text, sizeof(text), "%s", named + 7);
    else std::snprintf(text, sizeof(text), "your %.75s", race);
    // Cuts all three forms to 79 characters, whatever length the note or race name has.
    text[79] = 0;
    if (capitalize) text[0] = (char)std::toupper((unsigned char)text[0]);
    return text;
}
