// Picking up what lies on the player's grid.
#include "objects/pickup.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "cave/cave_grid.h"
#include "cave/disturb.h"
#include "cave/features.h"
#include "cave/tracking.h"
#include "foundation/hooks.h"
#include "foundation/messages.h"
#include "foundation/prompts.h"
#include "gamedata/options.h"
#include "objects/automatizer.h"
#include "objects/equipment_slots.h"
#include "objects/item_labels.h"
#include "objects/item_prompt.h"
#include "objects/object_desc.h"
#include "objects/object_flags.h"
#include "objects/object_list.h"
#include "objects/object_record.h"
#include "objects/object_stack.h"
#include "objects/pack.h"
#include "player/derived_pools.h"
#include "player/pending_work.h"
#include "player/player_type.h"
#include "player/skills.h"

namespace {

// Works through the player's grid in passes. player_pickup first joins matching ammunition to the
// quiver and lets the automatizer act, then walks what remains: gold is banked at once, other
// objects are counted, and the count decides between listing, taking a single object and offering
// a menu. Each walk takes a fresh list of o_list indices from pile_here, because an earlier pass
// may have deleted some. Taking ends in object_pickup, which fills the quiver or pack slot first
// and deletes the floor object only afterwards.
object_type* quiver() {
    return &player->inventory_real[INVEN_AMMO];
}

// An empty quiver matches nothing, so picking up starts no new stack there; such ammunition has to
// fit the pack instead.
bool stacks_with_quiver(const object_type* o) {
    return quiver()->k_idx && object_similar(quiver(), o);
}

void know_it(object_type* o) {
    if (!player->auto_id) return;
    object_aware(o);
    object_known(o);
}

// The objects of the player's grid, the next link read before each is handled.
std::vector<s16> pile_here() {
    std::vector<s16> out;
    if (!cave_grid || !o_list) return out;
    int steps = 0;
    // The step count ends the walk on a damaged pile: links that loop, say 4 to 7 and back to 4,
    // give at most max_o_idx entries.
    for (s16 o = cave_grid[player->py][player->px].o_idx; o > 0 && o < max_o_idx && steps < max_o_idx;
         steps++) {
        out.push_back(o);
        o = o_list[o].next_o_idx;
    }
    return out;
}

void say_have(int slot) {
    char name[OBJECT_NAME_SIZE];
    object_desc_buf(name, &player->inventory_real[slot], 1, 3);
    msg_printf("You have %s (%c).", name, index_to_label(slot));
}

// The quiver test matters when the pack is full: missiles that match the quiver's stack still have
// a place to go.
bool fits(const object_type* o) {
    return inven_carry_okay(o) || stacks_with_quiver(o);
}

bool ask_pick_up(object_type* o) {
    char name[OBJECT_NAME_SIZE];
    object_desc_buf(name, o, 1, 3);
    char question[128];
    std::snprintf(question, sizeof question, "Pick up %s? ", name);
    return get_check(question);
}

} // namespace

// Returns the slot used, or -1 when wield_slot finds none. The source object is not deleted here;
// both callers do that once they hold a valid slot.
int add_to_quiver(object_type* o_ptr) {
    int slot = wield_slot(o_ptr);
    if (slot < 0) return -1;
    object_type* s = &player->inventory_real[slot];
    // The stack joins what the slot holds; the equipment count rises only for a slot that was empty.
    bool was_empty = !s->k_idx;
    object_type joined;
    object_copy(&joined, o_ptr);
    joined.number = static_cast<byte>(std::min(s->number + o_ptr->number, MAX_STACK_SIZE));
    if (!was_empty) {
        object_copy(&joined, s);
        object_absorb(&joined, o_ptr);
    }
    object_copy(s, &joined);
    // A worn stack lies on no grid and in no pile or hoard, so the position, link and holder
    // fields must not keep a floor object's values.
    s->iy = s->ix = 0, s->next_o_idx = 0, s->held_m_idx = 0;
    if (was_empty) equip_item_count++;
    if (s->ident & IDENT_CURSED) {
        msg_print("Oops! It feels deathly cold!");
        s->ident |= IDENT_SENSE;
        s->sense = SENSE_CURSED;
    }
    player->update |= PU_BONUS | PU_TORCH | PU_HP | PU_MANA;
    player->redraw |= PR_MH;
    player->window |= PW_INVEN | PW_EQUIP | PW_PLAYER;
    return slot;
}

void pickup_ammo_to_quiver() {
    for (s16 o : pile_here()) {
        if (!stacks_with_quiver(&o_list[o])) continue;
        msg_print("You add the ammo to your quiver.");
        int slot = add_to_quiver(&o_list[o]);
        if (slot == -1) continue;
        say_have(slot);
        delete_object_idx(o);
    }
}

// Compares the whole steps, each a tenth of the limit, by which the load exceeds half the limit
// before and after taking the stack. With a limit of 1000, a load of 640 is 1 step over; 50 more
// is still 1 and passes, while 100 more makes 2 and fails.
bool pickup_weight_ok(const object_type* o_ptr) {
    if (!prompt_pickup_heavy) return true;
    s32 limit = weight_limit();
    s32 half = limit / 2;
    // A carrying limit from a script can be tiny; the step never divides by zero.
    s32 step = std::max<s32>(limit / 10, 1);
    s64 total = calc_total_weight();
    s64 now = total > half ? (total - half) / step : 0;
    s64 with = total + s64(o_ptr->number) * o_ptr->weight;
    s64 after = with > half ? (with - half) / step : 0;
    return now >= after;
}

bool item_tester_pickup(const object_type* o_ptr) {
    if (!inven_carry_okay(o_ptr)) return false;
    return o_ptr->tval != TV_HYPNOS || get_skill(SKILL_SYMBIOTIC) > 0;
}

void object_pickup(int o_idx) {
    // Zero, a negative index, one past the list and an emptied record all end here without a
    // message.
    object_type* o = (o_list && o_idx > 0 && o_idx < o_max && o_list[o_idx].k_idx) ? &o_list[o_idx] : nullptr;
    if (!o) return;
    know_it(o);
    char name[OBJECT_NAME_SIZE];
    object_desc_buf(name, o, 1, 3);
    if (!fits(o)) {
        msg_printf("You have no room for %s.", name);
        return;
    }
    // A hook that returns true stops the pickup while the object is still untouched on the floor.
    if (process_hooks(HOOK_GET, "(O,d)", o, o_idx)) return;
    int slot;
    if (stacks_with_quiver(o)) {
        msg_print("You add the ammo to your quiver.");
        slot = add_to_quiver(o);
    } else {
        slot = inven_carry(o, false);
    }
    if (slot == -1) return;
    track_object(&player->inventory_real[slot]);
    say_have(slot);
    delete_object_idx(o_idx);
}

void player_pickup(bool pickup) {
    if (!cave_grid || cave_grid[player->py][player->px].feat == FEAT_MON_TRAP) return;
    pickup_ammo_to_quiver();
    apply_automatizer_floor();
    int count = 0;
    s16 last = 0;
    for (s16 o : pile_here()) {
        object_type* o_ptr = &o_list[o];
        if (!o_ptr->k_idx) continue;
        know_it(o_ptr);
        disturb(0, 0);
        char name[OBJECT_NAME_SIZE];
        object_desc_buf(name, o_ptr, 1, 3);
        if (o_ptr->tval == TV_GOLD) {
            msg_printf("You have found %ld gold pieces worth of %s.", static_cast<long>(o_ptr->pval), name);
            player->au += o_ptr->pval;
            player->redraw |= PR_GOLD;
            player->window |= PW_PLAYER;
            delete_object_idx(o);
            continue;
        }
        // An object described this way stays out of the count, so it is neither announced nor
        // taken as the single object.
        if (!std::strcmp(name, "(nothing)")) continue;
        count++;
        last = o;
    }
    if (!count) return;
    if (!pickup) {
        if (count == 1) {
            char name[OBJECT_NAME_SIZE];
            object_desc_buf(name, &o_list[last], 1, 3);
            msg_printf("You see %s.", name);
        } else {
            msg_printf("You see a pile of %d items.", count);
        }
        return;
    }
    if (count == 1) {
        object_type* o = &o_list[last];
        // The player is asked when the option demands it or the load would grow by a step. Room is
        // checked before the question, so nobody is asked about an object that cannot be taken; on
        // the unasked route object_pickup makes that check itself.
        if (carry_query_flag || !pickup_weight_ok(o)) {
            if (!fits(o)) {
                char name[OBJECT_NAME_SIZE];
                object_desc_buf(name, o, 1, 3);
                msg_printf("You have no room for %s.", name);
                return;
            }
            if (!ask_pick_up(o)) return;
        }
        // The single object never passes through item_tester_pickup, so the skill rule of the menu
        // is applied again here.
        if (o->tval == TV_HYPNOS && get_skill(SKILL_SYMBIOTIC) <= 0) return;
        object_pickup(last);
        return;
    }
    item_tester_hook = item_tester_pickup;
    int item;
    if (!get_item_aux(&item, "Get which item? ", "You see nothing you can pick up there.", USE_FLOOR)) return;
    // The prompt gives floor objects as negative numbers: -12 stands for o_list[12]. Zero or more
    // is not a floor object and is ignored.
    if (item >= 0) return;
    object_type* chosen = &o_list[-item];
    if (!pickup_weight_ok(chosen) && !ask_pick_up(chosen)) return;
    object_pickup(-item);
}
