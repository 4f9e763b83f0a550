// The detections that scan the object list: gold, other objects and magic objects.
#include "cave/grid_tests.h"
#include "cave/map_draw.h"
#include "foundation/messages.h"
#include "gamedata/object_info.h"
#include "magic/detection.h"
#include "monsters/monster_flags.h"
#include "monsters/monster_list.h"
#include "objects/object_flags.h"
#include "objects/object_list.h"
#include "player/player_type.h"

s8 hack_no_detect_message = 0;

namespace {

// Where the object can be found: its floor grid, or its carrier's grid when a mimic carries it; false
// for an object in any other monster's hands, or one whose carrier is no live monster.
bool object_grid(const object_type& o, int* y, int* x) {
    if (!o.held_m_idx) {
        *y = o.iy;
        *x = o.ix;
        return true;
    }
    int h = o.held_m_idx;
    if (h <= 0 || h >= m_max || h >= max_m_idx || !m_list[h].r_idx) return false;
    const monster_type* m = &m_list[h];
    if (!(monster_effective_race(m)->flags9 & RF9_MIMIC)) return false;
    *y = m->fy;
    *x = m->fx;
    return true;
}

// Marks every object within rad that takes passes; whether any did.
template <typename Test> bool scan_objects(int rad, Test takes) {
    bool found = false;
    for (int i = 1; i < o_max; i++) {
        object_type& o = o_list[i];
        int y, x;
        if (!o.k_idx || !takes(o) || !object_grid(o, &y, &x)) continue;
        if (distance(player->py, player->px, y, x) > rad) continue;
        o.marked = 1;
        redraw_grid(y, x);
        found = true;
    }
    return found;
}

bool magic_tval(int tval) {
    switch (tval) {
    case TV_AMULET:
    case TV_RING:
    case TV_BATERIE:
    case TV_STAFF:
    case TV_WAND:
    case TV_ROD:
    case TV_ROD_MAIN:
    case TV_SCROLL:
    case TV_POTION:
    case TV_POTION2:
    case TV_DAEMON_BOOK:
    case TV_BOOK:
    case TV_SYMBIOTIC_BOOK:
        return true;
    default:
        return false;
    }
}

bool is_magic(const object_type& o) {
    return o.tval == TV_RANDART || o.name1 || o.art_name || (k_info[o.k_idx].flags3 & TR3_NORM_ART) ||
           o.name2 || o.name2b || magic_tval(o.tval) || o.to_a > 0 || o.to_h + o.to_d > 0;
}

} // namespace

bool detect_objects_gold(int rad) {
    bool found = scan_objects(rad, [](const object_type& o) { return o.tval == TV_GOLD; });
    if (found && !hack_no_detect_message) msg_print("You sense the presence of treasure!");
    if (detect_monsters_string("$", rad)) found = true;
    return found;
}

bool detect_objects_normal(int rad) {
    bool found = scan_objects(rad, [](const object_type& o) { return o.tval != TV_GOLD; });
    if (found && !hack_no_detect_message) msg_print("You sense the presence of objects!");
    if (detect_monsters_string("!=?|", rad)) found = true;
    return found;
}

bool detect_objects_magic(int rad) {
    bool found = scan_objects(rad, is_magic);
    if (found) msg_print("You sense the presence of magic objects!");
    return found;
}
