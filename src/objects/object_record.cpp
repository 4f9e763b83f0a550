// One object record: making it from its kind, copying and clearing it, the knowledge marks.
#include "objects/object_record.h"

#include <cstring>

#include "objects/object_flags.h"
#include "player/player_exp.h"

// Builds single object records from their kinds and answers questions about them through
// bounds-checked lookups. Index 0 and indexes outside a table count as no record, so an empty or
// damaged object can be asked about without reading outside the arrays. What the player knows
// lives in two places: the identified mark on the object, and awareness on the kind, shared by all
// objects of it.
object_kind* kind_at(int k_idx) {
    return (k_info && k_idx > 0 && k_idx < max_k_idx) ? &k_info[k_idx] : nullptr;
}

const ego_item_type* ego_at(int e_idx) {
    return (e_info && e_idx > 0 && e_idx < max_e_idx) ? &e_info[e_idx] : nullptr;
}

const object_kind* object_kind_of(const object_type* o_ptr) {
    // Empty, with no innate power.
    static const object_kind no_kind = [] {
        object_kind k = {};
        // Zero would read as a real power index, so the otherwise empty record needs -1.
        k.power = -1;
        return k;
    }();
    const object_kind* k_ptr = kind_at(o_ptr->k_idx);
    return k_ptr ? k_ptr : &no_kind;
}

artifact_type* object_artifact(const object_type* o_ptr) {
    if (!a_info || o_ptr->name1 == 0 || o_ptr->name1 >= max_a_idx) return nullptr;
    // A corpse uses name1 as a marker, which could fall inside the table and pick an unrelated
    // artifact.
    if (o_ptr->tval == TV_CORPSE) return nullptr;
    return &a_info[o_ptr->name1];
}

bool object_is_artifact(const object_type* o_ptr) {
    if (o_ptr->tval == TV_RANDART || o_ptr->name1 || o_ptr->art_name) return true;
    return (object_kind_of(o_ptr)->flags3 & TR3_NORM_ART) != 0;
}

bool object_is_known(const object_type* o_ptr) {
    if (o_ptr->ident & IDENT_KNOWN) return true;
    const object_kind* k_ptr = object_kind_of(o_ptr);
    // An easy kind still has to be one the player is aware of.
    return k_ptr->easy_know && k_ptr->aware;
}

void object_wipe(object_type* o_ptr) {
    std::memset(static_cast<void*>(o_ptr), 0, sizeof(*o_ptr));
}

void object_copy(object_type* dst, const object_type* src) {
    std::memcpy(static_cast<void*>(dst), src, sizeof(*dst));
}

void object_prep(object_type* o_ptr, int k_idx) {
    // Wiping comes first so that an unknown kind leaves zeros, not the previous contents.
    object_wipe(o_ptr);
    const object_kind* k_ptr = kind_at(k_idx);
    // An unknown kind leaves the record empty (k_idx 0), which every caller reads as nothing made.
    if (!k_ptr) return;
    o_ptr->k_idx = static_cast<s16>(k_idx);
    o_ptr->tval = k_ptr->tval;
    o_ptr->sval = k_ptr->sval;
    o_ptr->pval = k_ptr->pval;
    o_ptr->pval2 = static_cast<s16>(k_ptr->pval2 & 0xFFFF);
    o_ptr->weight = k_ptr->weight;
    o_ptr->to_h = k_ptr->to_h;
    o_ptr->to_d = k_ptr->to_d;
    o_ptr->to_a = k_ptr->to_a;
    o_ptr->ac = k_ptr->ac;
    o_ptr->dd = k_ptr->dd;
    o_ptr->ds = k_ptr->ds;
    o_ptr->number = 1;
    if (k_ptr->flags3 & TR3_CURSED) o_ptr->ident |= IDENT_CURSED;
    if (k_ptr->flags4 & TR4_LEVELS) {
        // Integer division: a kind of level 35 starts at level 4, with the experience in
        // player_exp[3]. This block must follow the copying above, since it replaces pval2.
        o_ptr->elevel = static_cast<byte>(k_ptr->level / 10 + 1);
        o_ptr->exp = player_exp[o_ptr->elevel - 1];
        o_ptr->pval2 = 1;
        o_ptr->pval3 = 0;
    }
}

void object_known(object_type* o_ptr) {
    o_ptr->sense = SENSE_NONE;
    // Full knowledge replaces the weaker hints, so the sensed and empty marks go.
    o_ptr->ident &= static_cast<byte>(~(IDENT_SENSE | IDENT_EMPTY));
    o_ptr->ident |= IDENT_KNOWN;
}

void object_aware(const object_type* o_ptr) {
    if (object_kind* k_ptr = kind_at(o_ptr->k_idx)) k_ptr->aware = TRUE;
}

void object_tried(const object_type* o_ptr) {
    if (object_kind* k_ptr = kind_at(o_ptr->k_idx)) k_ptr->tried = TRUE;
}
