// Equipment slots.
#include "objects/equipment_slots.h"

#include "foundation/hooks.h"
#include "objects/object_flags.h"
#include "objects/object_stack.h"
#include "player/player_type.h"
#include "player/stat_tables.h"

namespace {

// The body's slot kind of an equipment slot, 0 for a slot the body lacks or a pack slot.
int body_kind(int slot) {
    // body_slots is indexed from the first worn slot, so the range check has to come before the
    // subtraction.
    if (slot < INVEN_WIELD || slot >= INVEN_TOTAL) return 0;
    return player->body_slots[slot - INVEN_WIELD];
}

// Whether the object in the slot weighs more than the player's strength can hold. An empty slot is
// not too heavy. Both slot text functions use this to choose their "just lifting" and "just
// holding" wording.
bool too_heavy_to_use(int slot) {
    const object_type* o = &player->inventory_real[slot];
    if (!o->k_idx) return false;
    // The heaviest weapon or launcher, in pounds, that the strength holds: the bonus calculation's table.
    return o->weight / 10 > stat_adj(adj_str_hold, player->stat_ind[A_STR], false);
}

// The launcher in the bow slot fires this ammunition: shots below sval 10, arrows 10-19, bolts from 20.
bool launcher_fires(const object_type* ammo) {
    const object_type* bow = &player->inventory_real[INVEN_BOW];
    // Instruments and boomerangs share this slot, so the tval is checked before the sval is read
    // as a launcher's.
    if (!bow->k_idx || bow->tval != TV_BOW) return false;
    switch (ammo->tval) {
    case TV_SHOT:
        return bow->sval < 10;
    case TV_ARROW:
        return bow->sval >= 10 && bow->sval < 20;
    case TV_BOLT:
        return bow->sval >= 20;
    default:
        return false;
    }
}

// Ammunition goes to the quiver only if it can join what is there or the wielded launcher fires
// it; otherwise it has no slot. The ideal answer skips both tests, and the check of the body as
// well.
int ammo_slot(object_type* o_ptr, bool ideal) {
    if (ideal) return INVEN_AMMO;
    const object_type* quiver = &player->inventory_real[INVEN_AMMO];
    // The joined stack must stay below 100: 60 and 39 may join, 60 and 40 may not. In the second
    // case a matching launcher can still give the quiver slot as the answer.
    bool joins = quiver->k_idx && object_similar(quiver, o_ptr) && quiver->number + o_ptr->number < 100;
    if (joins || launcher_fires(o_ptr)) return get_slot(INVEN_AMMO);
    return -1;
}

// The body-part kind an object's class is worn on, or -1.
int kind_for_tval(int tval) {
    // Shots, arrows and bolts are not listed because wield_slot_ideal sends them to ammo_slot
    // before it asks here.
    switch (tval) {
    case TV_MSTAFF:
    case TV_HAFTED:
    case TV_POLEARM:
    case TV_SWORD:
    case TV_AXE:
        return INVEN_WIELD;
    case TV_TOOL:
    case TV_DIGGING:
        return INVEN_TOOL;
    case TV_INSTRUMENT:
    case TV_BOOMERANG:
    case TV_BOW:
        return INVEN_BOW;
    case TV_BOOTS:
        return INVEN_FEET;
    case TV_GLOVES:
        return INVEN_HANDS;
    case TV_HELM:
    case TV_CROWN:
        return INVEN_HEAD;
    case TV_SHIELD:
        return INVEN_ARM;
    case TV_CLOAK:
        return INVEN_OUTER;
    case TV_SOFT_ARMOR:
    case TV_HARD_ARMOR:
    case TV_DRAG_ARMOR:
        return INVEN_BODY;
    case TV_LITE:
        return INVEN_LITE;
    case TV_AMULET:
        return INVEN_NECK;
    case TV_RING:
        return INVEN_RING;
    case TV_HYPNOS:
        return INVEN_CARRY;
    default:
        return -1;
    }
}

} // namespace

int get_slot(int kind) {
    // A part's run of slots starts at its own constant, so the body has the part only if that
    // first slot carries the same kind.
    if (body_kind(kind) != kind) return -1;
    // Looks at up to six neighbouring slots and stops at the first of another kind, so a body with
    // two ring slots never has a third one offered.
    for (int i = 0; i < 6 && kind + i < INVEN_TOTAL && body_kind(kind + i) == kind; i++) {
        if (!player->inventory_real[kind + i].k_idx) return kind + i;
    }
    // Every slot of the part is in use, so the caller gets one that already holds an object and
    // must deal with that object.
    return kind;
}

// A script may answer first; then ammunition gets its own rule, and everything else goes by tval.
// Only the last two routes look at the body or the launcher.
int wield_slot_ideal(object_type* o_ptr, bool ideal) {
    if (process_hooks_results(HOOK_WIELD_SLOT, "d", "(O,d)", o_ptr, ideal ? 1 : 0)) {
        // A script's answer is used only when it names a slot at all.
        s32 slot = hook_results[0].num;
        // An answer that names a pack slot or lies past the equipment is turned into -1, so
        // callers can index the equipment with anything else.
        return (slot == -1 || (slot >= INVEN_WIELD && slot < INVEN_TOTAL)) ? slot : -1;
    }
    if (o_ptr->tval == TV_SHOT || o_ptr->tval == TV_ARROW || o_ptr->tval == TV_BOLT)
        return ammo_slot(o_ptr, ideal);
    int kind = kind_for_tval(o_ptr->tval);
    if (kind < 0) return -1;
    // The ideal slot is not checked against body_slots, so it can name a part this body lacks.
    return ideal ? kind : get_slot(kind);
}

int wield_slot(object_type* o_ptr) {
    return wield_slot_ideal(o_ptr, false);
}

const char* slot_title(int slot) {
    // The weight tests come first because the plain titles below match the same slots.
    if (slot == INVEN_WIELD && too_heavy_to_use(slot)) return "Just lifting";
    if (slot == INVEN_BOW && too_heavy_to_use(slot)) return "Just holding";
    // The literal upper ends, such as 26 here, close a run that begins at an INVEN_ constant. They
    // do not follow if the slot layout changes, and describe_slot_use repeats the same numbers.
    if (slot >= INVEN_WIELD && slot <= 26) return "Wielding";
    if (slot == INVEN_BOW) return "Shooting";
    if (slot >= INVEN_RING && slot <= 33) return "On finger";
    if (slot >= INVEN_NECK && slot <= 35) return "Around neck";
    if (slot == INVEN_LITE) return "Light source";
    if (slot == INVEN_BODY) return "On body";
    if (slot == INVEN_OUTER) return "About body";
    if (slot >= INVEN_ARM && slot <= 41) return "On arm";
    if (slot >= INVEN_HEAD && slot <= 43) return "On head";
    if (slot >= INVEN_HANDS && slot <= 46) return "On hands";
    if (slot >= INVEN_FEET && slot <= 48) return "On feet";
    if (slot == INVEN_CARRY) return "Symbiote";
    if (slot == INVEN_AMMO) return "Quiver";
    if (slot == INVEN_TOOL) return "Using";
    return "In pack";
}

// Tests in the same order as slot_title, with the too-heavy cases ahead of the ordinary phrases
// for the same slots. The result is a fragment meant to stand inside a sentence.
const char* describe_slot_use(int slot) {
    if (slot == INVEN_WIELD && too_heavy_to_use(slot)) return "just lifting";
    if (slot == INVEN_BOW && too_heavy_to_use(slot)) return "just holding";
    if (slot >= INVEN_WIELD && slot <= 26) return "attacking monsters with";
    if (slot == INVEN_BOW) return "shooting missiles with";
    if (slot >= INVEN_RING && slot <= 33) return "wearing on your finger";
    if (slot >= INVEN_NECK && slot <= 35) return "wearing around your neck";
    if (slot == INVEN_LITE) return "using to light the way";
    if (slot == INVEN_BODY) return "wearing on your body";
    if (slot == INVEN_OUTER) return "wearing on your back";
    if (slot >= INVEN_ARM && slot <= 41) return "wearing on your arm";
    if (slot >= INVEN_HEAD && slot <= 43) return "wearing on your head";
    if (slot >= INVEN_HANDS && slot <= 46) return "wearing on your hands";
    if (slot >= INVEN_FEET && slot <= 48) return "wearing on your feet";
    if (slot == INVEN_CARRY) return "in symbiosis with";
    return "carrying in your pack";
}
