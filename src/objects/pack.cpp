// The player's pack and equipment.
#include "objects/pack.h"

#include <algorithm>
#include <climits>

#include "foundation/messages.h"
#include "objects/floor.h"
#include "objects/item_labels.h"
#include "objects/item_sets.h"
#include "objects/object_desc.h"
#include "objects/object_flags.h"
#include "objects/object_record.h"
#include "objects/object_stack.h"
#include "objects/object_value.h"
#include "player/pending_work.h"
#include "player/player_type.h"
#include "player/skills.h"

// Manages the one array that holds both pack and equipment: pack slots come first, with INVEN_PACK
// as an overflow slot, and worn items start at INVEN_WIELD. Items leave in two steps:
// inven_item_increase lowers the count, then inven_item_optimize clears an emptied slot and closes
// the gap. They enter through inven_carry, which merges or inserts in sorted order. Changes set
// bits in the player's update, notice and window fields to request follow-up work. Closing a gap
// or inserting an item shifts others, so slot numbers held across such calls may go stale.
s16 pack_item_count = 0;
s16 equip_item_count = 0;

namespace {

// Gives null for an index outside the array; callers test it before use.
object_type* slot_at(int item) {
    return (item >= 0 && item < INVEN_TOTAL) ? &player->inventory_real[item] : nullptr;
}

// Has no range check, so the index must be below INVEN_TOTAL; calc_total_weight also uses it to
// reach the equipment.
object_type* pack_slot(int i) {
    return &player->inventory_real[i];
}

// Slots from+1 .. INVEN_PACK move up by one and the overflow slot is cleared.
void close_pack_gap(int from) {
    for (int i = from; i < INVEN_PACK; i++)
        object_copy(pack_slot(i), pack_slot(i + 1));
    object_wipe(pack_slot(INVEN_PACK));
}

} // namespace

// Sorts by higher tval, then aware kinds, lower sval, identified objects, longer rod timeout and
// finally higher value. o's value is passed in so that a scan over many slots computes it once.
bool object_goes_before(const object_type* o, s32 o_value, const object_type* j) {
    // An empty slot always gives way, which stops the callers' scans at the first free slot.
    if (!j->k_idx) return true;
    if (o->tval != j->tval) return o->tval > j->tval;
    bool o_aware = object_kind_of(o)->aware, j_aware = object_kind_of(j)->aware;
    if (!o_aware) return false;
    if (!j_aware) return true;
    if (o->sval != j->sval) return o->sval < j->sval;
    if (!object_is_known(o)) return false;
    if (!object_is_known(j)) return true;
    if (o->tval == TV_ROD_MAIN && o->timeout != j->timeout) return o->timeout > j->timeout;
    // Strict comparison: equal objects return false, so they keep their present order and an
    // object never goes before itself.
    return o_value > object_value(j);
}

s32 calc_total_weight() {
    s64 total = 0;
    for (int i = 0; i < INVEN_TOTAL; i++) {
        const object_type* o = pack_slot(i);
        if (o->k_idx) total += s64(o->number) * o->weight;
    }
    return static_cast<s32>(std::clamp<s64>(total, INT_MIN, INT_MAX));
}

void inven_item_describe(int item) {
    object_type* o = slot_at(item);
    if (!o) return;
    char name[OBJECT_NAME_SIZE];
    object_desc_buf(name, o, 1, 3);
    msg_printf("You have %s.", name);
}

void inven_item_charges_msg(int item) {
    object_type* o = slot_at(item);
    // An unidentified device gets no message, as that would reveal its charges.
    if (!o || (o->tval != TV_STAFF && o->tval != TV_WAND) || !object_is_known(o)) return;
    if (o->pval == 1)
        msg_printf("You have %d charge remaining.", o->pval);
    else
        msg_printf("You have %d charges remaining.", o->pval);
}

void inven_item_increase(int item, int num) {
    object_type* o = slot_at(item);
    if (!o) return;
    // n is the change really applied after clamping the count to a byte: 5 items with num -8 give
    // -5. Reaching zero does not clear the slot; inven_item_optimize does.
    int n = int(std::clamp<s64>(s64(o->number) + num, 0, 255)) - o->number;
    if (!n) return;
    o->number = static_cast<byte>(o->number + n);
    player->update |= PU_BONUS | PU_MANA;
    player->notice |= PN_COMBINE;
    player->window |= PW_INVEN | PW_EQUIP;
}

// Acts only on a filled slot whose count is zero, and returns true only then, so it can be called
// after any decrease.
bool inven_item_optimize(int item) {
    object_type* o = slot_at(item);
    if (!o || !o->k_idx || o->number) return false;
    if (item < INVEN_WIELD) {
        pack_item_count--;
        // Later pack items move down one index here, whereas an equipment slot is wiped in place.
        close_pack_gap(item);
        player->window |= PW_INVEN;
        return true;
    }
    equip_item_count--;
    // The set piece must be removed before the wipe, which would erase the name1 it needs.
    if (const artifact_type* a = object_artifact(o)) {
        if (a->set >= 0) remove_set_piece(o->name1, a->set);
    }
    object_wipe(o);
    player->update |= PU_BONUS | PU_TORCH | PU_MANA;
    player->window |= PW_EQUIP;
    return true;
}

bool inven_carry_okay(const object_type* o_ptr) {
    if (o_ptr->tval == TV_GOLD) return false;
    if (pack_item_count <= INVEN_PACK - 1) return true;
    // A full pack can still take an object that merges into an existing stack.
    for (int i = 0; i < INVEN_PACK; i++) {
        const object_type* j = pack_slot(i);
        if (j->k_idx && object_similar(j, o_ptr)) return true;
    }
    return false;
}

// Returns the slot used, or -1 if there is no room. With final set, merging and sorting are
// skipped and the object goes into the first empty slot.
s16 inven_carry(object_type* o_ptr, bool final) {
    // The last filled pack slot; none in an empty pack.
    int n = -1;
    for (int j = 0; j < INVEN_PACK; j++) {
        object_type* j_ptr = pack_slot(j);
        if (!j_ptr->k_idx) continue;
        n = j;
        // Tried before the room check, so a full pack can still absorb the object; pack_item_count
        // stays the same.
        if (!final && object_similar(j_ptr, o_ptr)) {
            object_absorb(j_ptr, o_ptr);
            player->update |= PU_BONUS;
            player->window |= PW_INVEN;
            return static_cast<s16>(j);
        }
    }
    // Allows one object more than the regular slots hold; it lands in the overflow slot.
    if (pack_item_count > INVEN_PACK) return -1;
    int target = 0;
    while (target <= INVEN_PACK && pack_slot(target)->k_idx)
        target++;
    if (target > INVEN_PACK) return -1;
    // An object bound for the overflow slot stays there unsorted, since shifting the full pack
    // would need that slot.
    if (!final && target < INVEN_PACK) {
        s32 value = object_value(o_ptr);
        int j = 0;
        while (j < INVEN_PACK && !object_goes_before(o_ptr, value, pack_slot(j)))
            j++;
        target = j;
        // Runs from the last filled slot downwards so that no record is overwritten before it is
        // copied: with n 5 and j 3, slot 5 goes to 6, 4 to 5 and 3 to 4.
        for (int k = n; k >= j; k--)
            object_copy(pack_slot(k + 1), pack_slot(k));
    }
    object_type* t = pack_slot(target);
    object_copy(t, o_ptr);
    // The copy brings along its floor position and its pile and monster links, which mean nothing
    // in the pack.
    t->iy = t->ix = 0;
    t->next_o_idx = 0;
    t->held_m_idx = 0;
    pack_item_count++;
    player->update |= PU_BONUS;
    player->notice |= PN_COMBINE | PN_REORDER;
    player->window |= PW_INVEN;
    return static_cast<s16>(target);
}

void combine_pack() {
    bool merged = false;
    // Going from the overflow slot down means that closing a gap moves only slots already
    // examined.
    for (int i = INVEN_PACK; i > 0; i--) {
        object_type* o = pack_slot(i);
        if (!o->k_idx) continue;
        for (int j = 0; j < i; j++) {
            object_type* j_ptr = pack_slot(j);
            if (!j_ptr->k_idx || !object_similar(j_ptr, o)) continue;
            merged = true;
            object_absorb(j_ptr, o);
            pack_item_count--;
            close_pack_gap(i);
            player->window |= PW_INVEN;
            // Slot i now holds the next item or nothing, so o must not be compared further.
            break;
        }
    }
    if (merged) msg_print("You combine some items in your pack.");
}

void reorder_pack() {
    bool moved = false;
    for (int i = 0; i < INVEN_PACK; i++) {
        object_type* o = pack_slot(i);
        if (!o->k_idx) continue;
        s32 value = object_value(o);
        int j = 0;
        while (j < INVEN_PACK && !object_goes_before(o, value, pack_slot(j)))
            j++;
        // The object already stands at or before its place. Otherwise it moves forward: from slot
        // 4 to 1, slots 3, 2 and 1 each shift up by one and the held copy goes into 1.
        if (j >= i) continue;
        moved = true;
        object_type held;
        object_copy(&held, o);
        for (int k = i; k > j; k--)
            object_copy(pack_slot(k), pack_slot(k - 1));
        object_copy(pack_slot(j), &held);
        player->window |= PW_INVEN;
    }
    if (moved) msg_print("You reorder some items in your pack.");
}

static const char* takeoff_verb(int item) {
    switch (item) {
    case INVEN_WIELD:
        return "You were wielding";
    case INVEN_BOW:
    case INVEN_LITE:
        return "You were holding";
    case INVEN_AMMO:
        return "You were carrying in your quiver";
    case INVEN_TOOL:
        return "You were using";
    default:
        return "You were wearing";
    }
}

s16 inven_takeoff(int item, int amt, bool force_drop) {
    object_type* o = slot_at(item);
    if (!o || item < INVEN_WIELD || !o->k_idx || amt <= 0) return -1;
    amt = std::min<int>(amt, o->number);
    // Copied first because emptying the slot wipes the record; the copy carries only the amount
    // taken.
    object_type q;
    object_copy(&q, o);
    q.number = static_cast<byte>(amt);
    char name[OBJECT_NAME_SIZE];
    object_desc_buf(name, &q, 1, 3);
    const char* verb = takeoff_verb(item);
    inven_item_increase(item, -amt);
    inven_item_optimize(item);
    s16 slot = -1;
    // With this skill, what is in INVEN_CARRY goes to the floor and never into the pack.
    if (item == INVEN_CARRY && get_skill(SKILL_SYMBIOTIC)) {
        msg_print("You carefully drop the poor monster on the floor.");
        drop_near(&q, 0, player->py, player->px);
    } else if (force_drop) {
        drop_near(&q, 0, player->py, player->px);
    } else {
        slot = inven_carry(&q, false);
        // A full pack cannot take it: it goes to the floor rather than being lost.
        if (slot < 0) drop_near(&q, 0, player->py, player->px);
    }
    if (slot >= 0)
        msg_printf("%s %s (%c).", verb, name, index_to_label(slot));
    else
        msg_printf("%s %s.", verb, name);
    return slot;
}

void inven_drop(int item, int amt, int y, int x, bool silent) {
    object_type* o = slot_at(item);
    if (!o || !o->k_idx || amt <= 0) return;
    amt = std::min<int>(amt, o->number);
    // A worn item passes through the pack first and is dropped from its new slot. A result of -1
    // means there is no pack slot to drop from, so nothing is left to do.
    if (item >= INVEN_WIELD) {
        item = inven_takeoff(item, amt, false);
        if (item < 0) return;
        o = slot_at(item);
    }
    object_type q;
    object_copy(&q, o);
    if (o->tval == TV_WAND) {
        // The share rounds down: 1 of 4 wands with 10 charges takes 2 and leaves 8. If the whole
        // stack goes, it takes all the charges.
        q.pval = static_cast<s32>(s64(o->pval) * amt / std::max<int>(o->number, 1));
        if (amt < o->number) o->pval -= q.pval;
    }
    q.number = static_cast<byte>(amt);
    char name[OBJECT_NAME_SIZE];
    object_desc_buf(name, &q, 1, 3);
    if (!silent) msg_printf("You drop %s (%c).", name, index_to_label(item));
    drop_near(&q, 0, y, x);
    inven_item_increase(item, -amt);
    // Must come before inven_item_optimize, which may move the next item into this slot.
    inven_item_describe(item);
    inven_item_optimize(item);
}

void decompose_inven_corpse(int item) {
    object_type* o = slot_at(item);
    if (!o || !o->k_idx) return;
    char name[OBJECT_NAME_SIZE];
    object_desc_buf(name, o, 1, 3);
    msg_printf("You feel %s decompose.", name);
    object_type old;
    // Kept because the slot is emptied before the remains are made from the old record.
    object_copy(&old, o);
    inven_item_increase(item, -old.number);
    inven_item_optimize(item);
    object_type remains;
    // With final set, the remains take the first empty slot without merging or sorting.
    if (corpse_remains(&old, &remains)) inven_carry(&remains, true);
}
