// Putting traps on grids and chests, and a trapped door revealing itself.
#include "cave/trap_place.h"

#include "cave/cave_grid.h"
#include "cave/disturb.h"
#include "cave/features.h"
#include "cave/level_state.h"
#include "cave/trap_activate.h"
#include "foundation/messages.h"
#include "foundation/random.h"
#include "gamedata/cave_info.h"
#include "cave/dungeon_flags.h"
#include "objects/object_flags.h"
#include "objects/object_make.h"

// Open and broken doors take no trap whatever flags the module gives them (a walkable one may be FLOOR).
static bool grid_can_hold_trap(const cave_type* c_ptr) {
    if (c_ptr->feat == FEAT_OPEN || c_ptr->feat == FEAT_BROKEN) return false;
    u32 flags = f_info[c_ptr->feat].flags1;
    if (flags & FF1_DOOR) return true;
    return (flags & FF1_FLOOR) && c_ptr->feat != FEAT_MON_TRAP;
}

// Rejection sampling: each try draws one kind evenly from index 1 up, and a kind that fails a test
// uses up that try. Kinds that pass the level, flag and trap door tests therefore come out in
// proportion to their probability. Callers must handle 0, which can come back even when a fitting
// kind exists.
int pick_trap_kind(u32 flag, bool allow_trap_door) {
    // With no kind beside index 0 there is nothing to draw from.
    if (!tr_info || max_t_idx <= 1) return 0;
    for (int i = 0; i < 100; i++) {
        int t = 1 + rand_div_int(max_t_idx - 1);
        const trap_type* t_ptr = &tr_info[t];
        if (t_ptr->minlevel > dun_level) continue;
        if (!(t_ptr->flags & flag)) continue;
        if (t == TRAP_OF_TRAP_DOOR && !allow_trap_door) continue;
        // The probability is a percentage: a kind with 25 is kept about one time in four that it
        // is drawn.
        if (rand_div_int(100) < t_ptr->probability) return t;
    }
    return 0;
}

void place_trap(int y, int x) {
    if (dun_level <= 1 || !in_bounds(y, x)) return;
    cave_type* c_ptr = &cave_grid[y][x];
    if (!grid_can_hold_trap(c_ptr)) return;
    bool door = (f_info[c_ptr->feat].flags1 & FF1_DOOR) != 0;
    // The bottom-level test needs a valid dungeon record; without one only the flat flag rules out
    // trap doors.
    bool trap_door = !(level_flags1 & DF1_FLAT) && !(d_info && current_dungeon_idx < max_d_idx &&
                                                     dun_level == d_info[current_dungeon_idx].maxdepth);
    int t = pick_trap_kind(door ? TRAP_DOOR : TRAP_FLOOR, trap_door);
    // A failed draw leaves the grid's earlier trap index in place.
    if (t) c_ptr->t_idx = static_cast<s16>(t);
}

void place_chest_trap(object_type* chest) {
    if (dun_level <= 1) {
        chest->ident |= IDENT_KNOWN;
        return;
    }
    // Trap doors are allowed here because the TRAP_CHEST flag alone decides what suits a chest.
    int t = pick_trap_kind(TRAP_CHEST, true);
    if (t) chest->pval = t;
}

void set_grid_trap(int y, int x, int t_idx) {
    // Index 0 passes this test, so a call with 0 clears the grid's trap.
    if (!in_bounds(y, x) || t_idx < 0 || t_idx >= max_t_idx) return;
    cave_type* c_ptr = &cave_grid[y][x];
    if (grid_can_hold_trap(c_ptr)) c_ptr->t_idx = static_cast<s16>(t_idx);
}

void trigger_door_trap(int y, int x) {
    if (!in_bounds(y, x)) return;
    cave_type* c_ptr = &cave_grid[y][x];
    // Kept in a local so that naming the trap below doesn't depend on what the grid holds after
    // activation.
    int t = c_ptr->t_idx;
    if (!t || !(f_info[c_ptr->feat].flags1 & FF1_DOOR)) return;
    disturb(0, 0);
    msg_print("You found a trap!");
    reveal_grid_trap(y, x);
    // The kind becomes identified only when the activation reports it; the bound protects the
    // table lookup.
    if (activate_trap(y, x, nullptr, -1) && t < max_t_idx) {
        tr_info[t].ident = TRUE;
        msg_printf("You identified that trap as %s.", tr_name + tr_info[t].name);
    }
}

bool is_device_load(const object_type* o_ptr) {
    return o_ptr->tval == TV_ROD || o_ptr->tval == TV_STAFF || o_ptr->tval == TV_WAND;
}

bool is_potion_load(const object_type* o_ptr) {
    return o_ptr->tval == TV_POTION || o_ptr->tval == TV_POTION2;
}
