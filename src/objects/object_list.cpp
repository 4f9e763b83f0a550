// The list of objects on the level and in monsters' hands. Every change that moves or removes a record
// re-points the pile links, grid heads, hoard heads, set monster traps and live pile walks here, so
// nothing else keeps a stale index.
#include "objects/object_list.h"

#include "cave/cave_grid.h"
#include "cave/features.h"
#include "cave/grid_tests.h"
#include "cave/level_state.h"
#include "cave/map_draw.h"
#include "foundation/messages.h"
#include "foundation/random.h"
#include "gamedata/object_info.h"
#include "monsters/monster_list.h"
#include "objects/object_flags.h"
#include "objects/object_record.h"
#include "objects/pile_cursor.h"
#include "objects/random_artifacts.h"
#include "player/pending_work.h"
#include "player/player_type.h"

u16 max_o_idx;
object_type* o_list = nullptr;
s16 o_max = 1;
s16 o_cnt = 0;

static bool live_slot(int o_idx) {
    return o_list && o_idx > 0 && o_idx < o_max && o_list[o_idx].k_idx;
}

// The monster carrying the object, or null for a floor object (or a carrier index out of range).
static monster_type* carrier_of(const object_type* o_ptr) {
    if (o_ptr->held_m_idx <= 0 || !m_list || o_ptr->held_m_idx >= max_m_idx) return nullptr;
    return &m_list[o_ptr->held_m_idx];
}

// The head of the pile or hoard the object belongs to, or null when its grid is off the level.
static s16* list_head_of(const object_type* o_ptr) {
    if (o_ptr->held_m_idx) {
        monster_type* m_ptr = carrier_of(o_ptr);
        return m_ptr ? &m_ptr->hold_o_idx : nullptr;
    }
    if (!cave_grid || !in_bounds(o_ptr->iy, o_ptr->ix)) return nullptr;
    return &cave_grid[o_ptr->iy][o_ptr->ix].o_idx;
}

object_type* get_object(int item) {
    if (item >= 0) return item < INVEN_TOTAL ? &player->inventory_real[item] : nullptr;
    if (!o_list || -item >= max_o_idx) return nullptr;
    return &o_list[-item];
}

s16 o_pop() {
    if (!o_list) return 0;
    if (o_max < max_o_idx) {
        o_cnt++;
        return o_max++;
    }
    for (int i = 1; i < o_max; i++) {
        if (o_list[i].k_idx) continue;
        o_cnt++;
        return static_cast<s16>(i);
    }
    if (level_ready) msg_print("Too many objects!");
    return 0;
}

void place_object_copy_on_pile(s16 o_idx, const object_type* o, int y, int x) {
    object_type* t = &o_list[o_idx];
    object_copy(t, o);
    t->iy = static_cast<byte>(y);
    t->ix = static_cast<byte>(x);
    t->held_m_idx = 0;
    t->next_o_idx = cave_grid[y][x].o_idx;
    cave_grid[y][x].o_idx = o_idx;
}

void excise_object_idx(int o_idx) {
    if (!o_list || o_idx <= 0 || o_idx >= max_o_idx) return;
    object_type* j_ptr = &o_list[o_idx];
    pile_cursors_excised(o_idx);
    s16* head = list_head_of(j_ptr);
    if (!head) return;
    // A link may point anywhere after a damaged load; the walk is bounded by the list size.
    s16 prev = 0;
    int steps = 0;
    for (s16 this_o = *head; this_o > 0 && this_o < max_o_idx && steps < max_o_idx; steps++) {
        s16 next = o_list[this_o].next_o_idx;
        if (this_o == o_idx) {
            if (prev)
                o_list[prev].next_o_idx = next;
            else
                *head = next;
            j_ptr->next_o_idx = 0;
            return;
        }
        prev = this_o;
        this_o = next;
    }
}

void delete_object_idx(int o_idx) {
    // A free or out-of-range slot holds nothing to delete, and must not lower the live count.
    if (!live_slot(o_idx)) return;
    object_type* j_ptr = &o_list[o_idx];
    excise_object_idx(o_idx);
    if (!j_ptr->held_m_idx && cave_grid && in_bounds(j_ptr->iy, j_ptr->ix)) redraw_grid(j_ptr->iy, j_ptr->ix);
    object_wipe(j_ptr);
    o_cnt--;
}

void delete_object(int y, int x) {
    if (!cave_grid || !in_bounds_inner(y, x)) return;
    cave_type* c_ptr = &cave_grid[y][x];
    int steps = 0;
    for (s16 this_o = c_ptr->o_idx; this_o > 0 && this_o < max_o_idx && steps < max_o_idx; steps++) {
        object_type* o_ptr = &o_list[this_o];
        s16 next = o_ptr->next_o_idx;
        if (o_ptr->k_idx) o_cnt--;
        object_wipe(o_ptr);
        this_o = next;
    }
    c_ptr->o_idx = 0;
    pile_cursors_pile_wiped(y, x);
    redraw_grid(y, x);
}

// A set monster trap names its kit and load by slot: they must follow a move, or the next monster finds
// the trap broken and it is lost.
static void repoint_monster_trap(const object_type* o_ptr, int i1, int i2) {
    if (o_ptr->held_m_idx || !cave_grid || !in_bounds(o_ptr->iy, o_ptr->ix)) return;
    cave_type* c_ptr = &cave_grid[o_ptr->iy][o_ptr->ix];
    if (c_ptr->feat != FEAT_MON_TRAP) return;
    if (c_ptr->special == i1) c_ptr->special = static_cast<s16>(i2);
    if (c_ptr->special2 == i1) c_ptr->special2 = static_cast<s16>(i2);
}

void move_object_slot(int i1, int i2) {
    if (i1 == i2 || !o_list || i1 <= 0 || i2 <= 0 || i1 >= max_o_idx || i2 >= max_o_idx) return;
    for (int i = 1; i < o_max; i++) {
        if (o_list[i].k_idx && o_list[i].next_o_idx == i1) o_list[i].next_o_idx = static_cast<s16>(i2);
    }
    object_type* o_ptr = &o_list[i1];
    s16* head = list_head_of(o_ptr);
    if (head && *head == i1) *head = static_cast<s16>(i2);
    repoint_monster_trap(o_ptr, i1, i2);
    object_copy(&o_list[i2], o_ptr);
    object_wipe(o_ptr);
    pile_cursors_moved(i1, i2);
}

// The grid an object counts as lying on for compaction: its carrier's when carried.
static void compaction_grid(const object_type* o_ptr, int* y, int* x) {
    const monster_type* m_ptr = carrier_of(o_ptr);
    *y = m_ptr ? m_ptr->fy : o_ptr->iy;
    *x = m_ptr ? m_ptr->fx : o_ptr->ix;
}

// One pass: deep and nearby objects are spared early; artifacts until pass 1000. Counts the deletions
// and the objects met.
static void compact_objects_pass(int pass, int* deleted, int* seen) {
    int cur_lev = 5 * pass;
    int cur_dis = 5 * (20 - pass);
    for (int i = 1; i < o_max; i++) {
        object_type* o_ptr = &o_list[i];
        if (!o_ptr->k_idx) continue;
        (*seen)++;
        if (object_kind_of(o_ptr)->level > cur_lev) continue;
        if (o_ptr->held_m_idx && rand_div_int(100) < 90) continue;
        int y, x;
        compaction_grid(o_ptr, &y, &x);
        if (cur_dis > 0 && distance(player->py, player->px, y, x) < cur_dis) continue;
        int chance = (object_is_artifact(o_ptr) && pass < 1000) ? 100 : 90;
        if (rand_div_int(100) < chance) continue;
        delete_object_idx(i);
        (*deleted)++;
    }
}

void compact_objects(int size) {
    if (!o_list) return;
    if (size) {
        msg_print("Compacting objects...");
        player->redraw |= PR_MAP;
        player->window |= PW_OVERHEAD;
    }
    // The count cannot be met once the list is empty (whatever o_cnt says); from pass 1000 on every
    // object can go, so the passes always end.
    int deleted = 0;
    for (int pass = 1; deleted < size; pass++) {
        int seen = 0;
        compact_objects_pass(pass, &deleted, &seen);
        if (seen == 0) break;
    }

    for (int i = o_max - 1; i >= 1; i--) {
        if (o_list[i].k_idx) continue;
        move_object_slot(o_max - 1, i);
        o_max--;
    }
}

void object_release_artifact(const object_type* o_ptr) {
    // Each kind of artifact by its own test, so one kind never clears another's record.
    if (o_ptr->tval == TV_RANDART) {
        if (o_ptr->sval < MAX_RANDARTS) random_artifacts[o_ptr->sval].generated = FALSE;
        return;
    }
    if (object_kind_of(o_ptr)->flags3 & TR3_NORM_ART) {
        k_info[o_ptr->k_idx].artifact = FALSE;
        return;
    }
    if (artifact_type* a_ptr = object_artifact(o_ptr)) a_ptr->cur_num = 0;
}

void wipe_o_list() {
    if (!o_list) return;
    bool release = !level_ready || player->birth_preserve;
    for (int i = 1; i < o_max; i++) {
        object_type* o_ptr = &o_list[i];
        if (!o_ptr->k_idx) continue;
        if (release && object_is_artifact(o_ptr) && !object_is_known(o_ptr)) object_release_artifact(o_ptr);
        if (o_ptr->held_m_idx) {
            if (monster_type* m_ptr = carrier_of(o_ptr)) m_ptr->hold_o_idx = 0;
        } else if (cave_grid && in_bounds(o_ptr->iy, o_ptr->ix)) {
            cave_grid[o_ptr->iy][o_ptr->ix].o_idx = 0;
        }
        object_wipe(o_ptr);
    }
    o_max = 1;
    o_cnt = 0;
    pile_cursors_list_wiped();
}
