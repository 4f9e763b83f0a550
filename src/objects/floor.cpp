// Objects on the floor.
#include "objects/floor.h"

#include <algorithm>

#include "cave/cave_grid.h"
#include "cave/features.h"
#include "cave/level_state.h"
#include "cave/line_of_sight.h"
#include "cave/map_draw.h"
#include "cave/view_plane.h"
#include "foundation/inkey.h"
#include "foundation/messages.h"
#include "foundation/random.h"
#include "game/game_state.h"
#include "gamedata/cave_info.h"
#include "gamedata/monster_info.h"
#include "gamedata/options.h"
#include "monsters/monster_flags.h"
#include "objects/lookup_kind.h"
#include "objects/object_desc.h"
#include "objects/object_flags.h"
#include "objects/object_list.h"
#include "objects/object_record.h"
#include "objects/object_stack.h"
#include "player/player_type.h"

namespace {

// The gate for the functions that take a floor index: null for a missing list, an index outside 1
// to o_max - 1, or a record whose k_idx is 0. Callers then do nothing.
object_type* floor_object(int o_idx) {
    if (!o_list || o_idx <= 0 || o_idx >= o_max || !o_list[o_idx].k_idx) return nullptr;
    return &o_list[o_idx];
}

// Walks a grid's pile, bounded by the list size so a damaged link cannot loop forever.
template <typename F> void for_each_in_pile(int y, int x, F visit) {
    int steps = 0;
    for (s16 o = cave_grid[y][x].o_idx; o > 0 && o < max_o_idx && steps < max_o_idx; steps++) {
        // Read before the visit, so a visitor may remove the object it is given without losing the
        // rest of the pile. A visitor returns true to stop the walk.
        s16 next = o_list[o].next_o_idx;
        if (visit(o)) return;
        o = next;
    }
}

void say_gone(const char* name, const char* ending, const char* why) {
    msg_printf("The %s disappear%s.", name, ending);
    // The reason is extra detail, shown only in wizard mode.
    if (wizard) msg_print(why);
}

// A grid the scatter may choose: inside the level, off its edge, in sight, floor, no trap.
bool scatter_grid_ok(int y, int x, int ty, int tx) {
    // The bounds test must come before the grid is read below. Sight is measured from the drop
    // point, so objects do not land behind walls.
    if (!in_bounds_inner(ty, tx) || !los(y, x, ty, tx)) return false;
    const cave_type* c = &cave_grid[ty][tx];
    return (f_info[c->feat].flags1 & FF1_FLOOR) && !c->t_idx;
}

// The nearest, emptiest grid within a radius of about 3, ties broken by the running 1-in-c draw.
bool scatter(const object_type* j_ptr, int y, int x, int* by, int* bx) {
    int best = -1, ties = 0;
    bool found = false;
    for (int dy = -3; dy <= 3; dy++) {
        for (int dx = -3; dx <= 3; dx++) {
            int d = dy * dy + dx * dx;
            // Cuts the square's corners: an offset of 3 and 1 gives 10 and is kept, 3 and 2 gives
            // 13 and is not.
            if (d > 10) continue;
            int ty = y + dy, tx = x + dx;
            if (!scatter_grid_ok(y, x, ty, tx)) continue;
            int k = 0;
            bool merges = false;
            for_each_in_pile(ty, tx, [&](s16 o) {
                k++;
                if (object_similar(&o_list[o], j_ptr)) merges = true;
                return false;
            });
            // k becomes the pile size after the drop: an empty grid gives 1, and so does a grid
            // with one object the new one can join.
            if (!merges) k++;
            // Without testing_stack, a grid is taken only if it would hold a single object
            // afterwards.
            if ((!testing_stack && k > 1) || k > MAX_PILE_SIZE) continue;
            // Distance and crowding share one score. An adjacent empty grid gives 1000 - (1 + 5) =
            // 994 and beats the drop grid with one unlike object, 1000 - (0 + 10) = 990.
            int s = 1000 - (d + 5 * k);
            if (s < best) continue;
            if (s > best) ties = 0;
            // The first grid at a new best score is taken without a draw; the second equal one
            // replaces it one time in 2, the third one time in 3. Each tied grid ends with the
            // same chance.
            if (++ties >= 2 && rand_div_int(ties) != 0) continue;
            best = s;
            *by = ty, *bx = tx;
            found = true;
        }
    }
    return found;
}

// Stricter than scatter: the grid must hold no object at all, so an artifact placed this way never
// joins a pile. Does no bounds check; callers pass grids inside the level.
bool artifact_grid_ok(int y, int x) {
    const cave_type* c = &cave_grid[y][x];
    u32 flags = f_info[c->feat].flags1;
    return (flags & FF1_FLOOR) && !(flags & FF1_PERMANENT) && c->feat != FEAT_MON_TRAP && !c->o_idx;
}

// Features the wandering search may step onto. Stepping there is separate from dropping there: the
// walk can cross a grid that artifact_grid_ok refuses.
bool wander_feature(int feat) {
    return feat == FEAT_FLOOR || feat == FEAT_SHAL_WATER || feat == FEAT_GRASS || feat == FEAT_DIRT ||
           feat == FEAT_SHAL_LAVA;
}

// An artifact is never lost for want of a grid while the level has one. The wandering and
// random tries are bounded, then the level is scanned; false when no grid can take it.
bool find_artifact_grid(int* by, int* bx) {
    // The first 1000 tries walk one step at a time from the drop point, so the artifact tends to
    // land near it; the next 1000 pick any grid of the level.
    for (int t = 0; t < 2000; t++) {
        int ty, tx;
        if (t < 1000) {
            ty = *by + rand_div_int(3) - 1;
            tx = *bx + rand_div_int(3) - 1;
        } else {
            ty = rand_div_int(cur_hgt);
            tx = rand_div_int(cur_wid);
        }
        if (!in_bounds(ty, tx)) continue;
        // Moves the starting point of the next step even when the grid cannot take the artifact,
        // so *by and *bx may have changed when the result is false.
        if (wander_feature(cave_grid[ty][tx].feat)) *by = ty, *bx = tx;
        if (artifact_grid_ok(ty, tx)) {
            *by = ty, *bx = tx;
            return true;
        }
    }
    // The random tries can miss a lone free grid; this scan checks every one, so false really
    // means there is none.
    for (int ty = 0; ty < cur_hgt; ty++)
        for (int tx = 0; tx < cur_wid; tx++)
            if (artifact_grid_ok(ty, tx)) {
                *by = ty, *bx = tx;
                return true;
            }
    return false;
}

} // namespace

void floor_item_describe(int o_idx) {
    object_type* o = floor_object(o_idx);
    if (!o) return;
    char name[OBJECT_NAME_SIZE];
    object_desc_buf(name, o, 1, 3);
    msg_printf("You see %s.", name);
}

void floor_item_charges_msg(int o_idx) {
    object_type* o = floor_object(o_idx);
    // Charges are told only for a staff or wand the player has identified; anything else prints
    // nothing.
    if (!o || (o->tval != TV_STAFF && o->tval != TV_WAND) || !object_is_known(o)) return;
    if (o->pval == 1)
        msg_printf("There is %d charge remaining.", o->pval);
    else
        msg_printf("There are %d charges remaining.", o->pval);
}

void floor_item_increase(int o_idx, int num) {
    object_type* o = floor_object(o_idx);
    // num may be negative. The sum is made in 64 bits and clamped before it is stored in a byte:
    // 250 + 10 gives 255, 3 - 5 gives 0. An object at 0 stays in the list until
    // floor_item_optimize removes it.
    if (o) o->number = static_cast<byte>(std::clamp<s64>(s64(o->number) + num, 0, 255));
}

// Second half of the pair with floor_item_increase. Pointers to the object must not be used after
// this, since the record may be gone.
void floor_item_optimize(int o_idx) {
    object_type* o = floor_object(o_idx);
    if (o && !o->number) delete_object_idx(o_idx);
}

namespace {

// Does the work of both drop functions. The return value is the index of a new floor object, and 0
// both on failure and when the object joined a pile, so *placed is what separates those two.
s16 drop_near_aux(object_type* j_ptr, int chance, int y, int x, bool* placed) {
    *placed = false;
    char name[OBJECT_NAME_SIZE];
    object_desc_buf(name, j_ptr, 0, 0);
    const char* ending = j_ptr->number == 1 ? "s" : "";
    bool artifact = object_is_artifact(j_ptr);
    // chance is a percentage: 0 never breaks, 100 always does. Artifacts skip the roll, so they
    // cannot break.
    if (!artifact && rand_div_int(100) < chance) {
        say_gone(name, ending, "(breakage)");
        return 0;
    }
    // Without a level (or from a grid off it) there is no floor to drop onto.
    if (!cave_grid || !f_info || !o_list || !in_bounds(y, x)) {
        say_gone(name, ending, "(no floor space)");
        // Each path on which an artifact can be lost calls this before it returns 0.
        if (artifact) object_release_artifact(j_ptr);
        return 0;
    }
    int by = y, bx = x;
    // scatter writes by and bx only when it finds a grid, so after a failure the artifact search
    // still starts from the drop point.
    if (!scatter(j_ptr, y, x, &by, &bx)) {
        if (!artifact) {
            say_gone(name, ending, "(no floor space)");
            return 0;
        }
        if (!find_artifact_grid(&by, &bx)) {
            say_gone(name, ending, "(no floor space)");
            object_release_artifact(j_ptr);
            return 0;
        }
    }
    s16 o_idx = 0;
    bool merged = false;
    // Joins the first similar object and stops, so the object is absorbed only once.
    for_each_in_pile(by, bx, [&](s16 o) {
        if (!object_similar(&o_list[o], j_ptr)) return false;
        object_absorb(&o_list[o], j_ptr);
        merged = true;
        return true;
    });
    if (!merged) {
        // A list slot is taken only once joining has been ruled out, so a full object list does
        // not prevent a merge.
        o_idx = o_pop();
        if (!o_idx) {
            say_gone(name, ending, "(too many objects)");
            object_release_artifact(j_ptr);
            return 0;
        }
        place_object_copy_on_pile(o_idx, j_ptr, by, bx);
    }
    *placed = true;
    remember_grid(by, bx);
    redraw_grid(by, bx);
    // The message needs a nonzero breakage chance; a drop with chance 0 lands under the player
    // silently.
    if (chance && by == player->py && bx == player->px) {
        msg_print("You feel something roll beneath your feet.");
        play_sound(4);
    }
    return o_idx;
}

} // namespace

// A return of 0 does not prove the object was lost, because a merge gives 0 too; use
// drop_near_placed to find out.
s16 drop_near(object_type* j_ptr, int chance, int y, int x) {
    bool placed;
    return drop_near_aux(j_ptr, chance, y, x, &placed);
}

bool drop_near_placed(object_type* j_ptr, int chance, int y, int x) {
    bool placed;
    drop_near_aux(j_ptr, chance, y, x, &placed);
    return placed;
}

// Puts the object on exactly this grid: no search for a better one, no breakage and no message.
// Unlike drop_near, a merge returns the index of the pile object that absorbed it, so 0 means
// nothing was placed.
s16 floor_carry(int y, int x, object_type* j_ptr) {
    if (!cave_grid || !in_bounds(y, x)) return 0;
    s16 merged = 0;
    int n = 0;
    for_each_in_pile(y, x, [&](s16 o) {
        if (object_similar(&o_list[o], j_ptr)) {
            object_absorb(&o_list[o], j_ptr);
            merged = o;
            return true;
        }
        n++;
        return false;
    });
    if (merged) return merged;
    if (n > MAX_PILE_SIZE) return 0;
    s16 o_idx = o_pop();
    if (!o_idx) return 0;
    place_object_copy_on_pile(o_idx, j_ptr, y, x);
    remember_grid(y, x);
    redraw_grid(y, x);
    return o_idx;
}

void reveal_grid_trap(int y, int x) {
    cave_type* c = &cave_grid[y][x];
    // With no trap, or one already revealed, nothing changes and nothing is redrawn. The caller
    // must pass a grid of a loaded level, as no bounds are checked.
    if (!c->t_idx || (c->info & CAVE_TRDT)) return;
    c->info |= CAVE_TRDT;
    remember_grid(y, x);
    redraw_grid(y, x);
}

// Builds what a rotten corpse leaves, without touching the floor or the old object. A head leaves
// a skull; a whole corpse leaves a skeleton only if its race is flagged for it. False means
// nothing remains, and remains must then not be used.
bool corpse_remains(const object_type* old, object_type* remains) {
    if (old->tval != TV_CORPSE) return false;
    // pval2 names the monster race. An index out of range gives no race, which rules out a
    // skeleton but still allows a skull.
    const monster_race* race =
        (r_info && old->pval2 >= 0 && old->pval2 < max_r_idx) ? &r_info[old->pval2] : nullptr;
    s32 w = race ? race->weight : 0;
    int sval;
    s32 weight;
    if (old->sval == SV_CORPSE_HEAD) {
        sval = SV_CORPSE_SKULL;
        // For a race weight of 1200 this is 20 plus 0 or 1.
        weight = rand_div_int(w) / 600 + w / 60;
    } else if (old->sval == SV_CORPSE_CORPSE && race && (race->flags9 & RF9_DROP_SKELETON)) {
        sval = SV_CORPSE_SKELETON;
        // For a race weight of 1200 this is 300 plus 0 to 29.
        weight = rand_div_int(w) / 40 + w / 4;
    } else {
        return false;
    }
    object_prep(remains, lookup_kind(TV_CORPSE, sval));
    // A module without the kind leaves nothing rather than an empty record.
    if (!remains->k_idx) return false;
    remains->weight = weight;
    remains->number = old->number;
    remains->pval2 = old->pval2;
    // The remains of a corpse with a name1 get the marker value instead of the old name1.
    if (old->name1) {
        object_aware(remains);
        remains->name1 = ART_CORPSE_MARKER;
    }
    return true;
}

void decompose_floor_corpse(int o_idx) {
    object_type* o = floor_object(o_idx);
    if (!o) return;
    // Position is read now because the record is deleted further down.
    int y = o->iy, x = o->ix;
    // A corpse held by a monster rots without a message, as does one on a grid the player cannot
    // see.
    if (!o->held_m_idx && in_bounds(y, x) && cave_seen(y, x)) {
        char name[OBJECT_NAME_SIZE];
        object_desc_buf(name, o, 1, 3);
        msg_printf("You see %s decompose.", name);
    }
    object_type old;
    // The copy outlives the record: the count, the corpse data and the holder are all read from it
    // after the deletion.
    object_copy(&old, o);
    // Takes away the whole stack: the count drops to 0, so the next call deletes the object.
    floor_item_increase(o_idx, -old.number);
    floor_item_optimize(o_idx);
    object_type remains;
    // Placed after the deletion, so the corpse no longer takes up room in the pile. A held corpse
    // leaves nothing on the floor.
    if (corpse_remains(&old, &remains) && !old.held_m_idx) floor_carry(y, x, &remains);
}
