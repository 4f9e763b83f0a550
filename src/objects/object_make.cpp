// Making objects for a level and putting them, and gold, on the floor.
#include "objects/object_make.h"

#include <algorithm>

#include "cave/cave_grid.h"
#include "cave/features.h"
#include "cave/level_state.h"
#include "cave/map_draw.h"
#include "cave/wilderness.h"
#include "foundation/random.h"
#include "gamedata/cave_info.h"
#include "gamedata/object_info.h"
#include "gamedata/options.h"
#include "objects/object_alloc.h"
#include "objects/object_flags.h"
#include "objects/object_list.h"
#include "player/fates.h"
#include "player/player_type.h"

byte* k_allow_special = nullptr;
byte* a_allow_special = nullptr;

namespace {

// A grid that may take a new object: inside, off the edge, open floor, no monster trap, no object.
bool grid_takes_object(int y, int x) {
    if (!cave_grid || !f_info || !in_bounds_inner(y, x)) return false;
    const cave_type* c = &cave_grid[y][x];
    u32 flags = f_info[c->feat].flags1;
    return (flags & FF1_FLOOR) && !(flags & FF1_PERMANENT) && c->feat != FEAT_MON_TRAP && !c->o_idx;
}

void put_on_grid(s16 o_idx, const object_type* o, int y, int x) {
    place_object_copy_on_pile(o_idx, o, y, x);
    remember_grid(y, x);
    redraw_grid(y, x);
}

obj_theme dungeon_theme() {
    if (d_info && current_dungeon_idx >= 0 && current_dungeon_idx < max_d_idx)
        return d_info[current_dungeon_idx].objs;
    return obj_theme{};
}

// The depth detail of an origin: the depth, or on the surface the terrain of the player's cell.
s16 found_depth() {
    if (current_dungeon_idx != 0 || !wild_map) return dun_level;
    s32 wy = player->wilderness_y, wx = player->wilderness_x;
    if (wy < 0 || wx < 0 || wy >= max_wild_y || wx >= max_wild_x) return dun_level;
    return static_cast<s16>(wild_map[wy][wx].feat);
}

} // namespace

bool make_object(object_type* o_ptr, bool good, bool great, obj_theme theme) {
    int divisor = good ? 10 + luck(-9, 9) : 1000;
    bool special = rand_div_int(divisor) == 0 && make_artifact_special(o_ptr);
    if (!special) {
        if (obj_theme_differs(theme)) {
            set_object_theme(theme);
            kind_legal_prepared = false;
        }
        s16 k;
        if (good) {
            k = get_obj_num_filtered(kind_is_good, object_level + 10);
        } else {
            if (!kind_legal_prepared) {
                get_obj_num_hook = kind_is_legal;
                get_obj_num_prep();
                kind_legal_prepared = true;
            }
            k = get_obj_num(object_level);
        }
        if (!k) return false;
        object_prep(o_ptr, k);
    }
    apply_magic(o_ptr, object_level, true, good, great);
    // A base kind the module lacks leaves the record empty: nothing was made.
    if (!o_ptr->k_idx) return false;
    if (o_ptr->tval == TV_SPIKE || o_ptr->tval == TV_SHOT || o_ptr->tval == TV_ARROW ||
        o_ptr->tval == TV_BOLT)
        o_ptr->number = static_cast<byte>(damroll(6, 7));
    if (object_is_artifact(o_ptr)) o_ptr->number = 1;
    const object_kind* k = object_kind_of(o_ptr);
    if (!(o_ptr->ident & IDENT_CURSED) && k->level > dun_level) {
        level_rating = static_cast<s16>(level_rating + (k->level - dun_level));
        if (cheat_peek || player->precognition) report_object_creation(o_ptr);
    }
    return true;
}

void place_object(int y, int x, bool good, bool great, int where) {
    if (!grid_takes_object(y, x)) return;
    object_type forge = {};
    if (!make_object(&forge, good, great, dungeon_theme())) return;
    forge.found = static_cast<byte>(where);
    if (where == OBJ_FOUND_FLOOR || where == OBJ_FOUND_VAULT) {
        forge.found_aux1 = current_dungeon_idx;
        forge.found_aux2 = found_depth();
    }
    s16 o_idx = o_pop();
    if (!o_idx) {
        if (object_is_artifact(&forge)) object_release_artifact(&forge);
        return;
    }
    put_on_grid(o_idx, &forge, y, x);
}

bool make_gold(object_type* o_ptr) {
    int i = (rand_div_int(object_level + 2) + 3) / 2 - 1;
    if (rand_div_int(20) == 0) i += rand_div_int(object_level + 1) + 1;
    if (coin_type) i = coin_type;
    // The gold kinds are 0..17 above the first; a stray coin type or depth picks the nearest.
    i = std::clamp(i, 0, GOLD_KIND_COUNT - 1);
    object_prep(o_ptr, GOLD_KIND_FIRST + i);
    // A module whose kinds there are not gold makes none (the record stays empty).
    if (o_ptr->tval != TV_GOLD) {
        object_wipe(o_ptr);
        return true;
    }
    s32 base = object_kind_of(o_ptr)->cost;
    o_ptr->pval = base + 8 * (rand_div_int(base) + 1) + rand_div_int(8) + 1;
    return true;
}

void place_gold(int y, int x) {
    if (!grid_takes_object(y, x)) return;
    object_type forge = {};
    make_gold(&forge);
    // A module without the gold kinds makes no gold.
    if (!forge.k_idx) return;
    s16 o_idx = o_pop();
    if (!o_idx) return;
    put_on_grid(o_idx, &forge, y, x);
}

void acquirement(int y, int x, int num, bool great, bool known) {
    for (int n = 0; n < num; n++) {
        object_type forge = {};
        if (!make_object(&forge, true, great, dungeon_theme())) continue;
        if (known) {
            object_aware(&forge);
            object_known(&forge);
        }
        drop_near(&forge, -1, y, x);
    }
}
