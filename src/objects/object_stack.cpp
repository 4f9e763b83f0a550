// Whether two objects may merge into one stack, the merge, and taking part of a stack out.
#include "objects/object_stack.h"

#include <algorithm>

#include "gamedata/options.h"
#include "objects/object_flags.h"
#include "objects/object_record.h"

namespace {

// Decides whether two objects may share a stack, merges them, and works out the part of a stack
// being taken away. object_similar asks class_rules first, which can refuse, accept outright, or
// pass the pair on to the shared checks of flags, curse, notes and discount. Callers need that
// answer before object_absorb, which merges without checking. Wands get special care throughout
// because their pval is a total for the stack.
bool has_spell_container(const object_type* o) {
    return object_flag_word(o, 4) & TR5_SPELL_CONTAIN;
}

bool recharged(const object_type* o) {
    return object_flag_word(o, 3) & TR4_RECHARGED;
}

// An object marked empty passes even when it isn't identified; staffs and wands use this.
bool known_or_empty(const object_type* o) {
    return (o->ident & IDENT_EMPTY) || object_is_known(o);
}

// The slots are compared in order, so egos 3 and 5 don't match egos 5 and 3.
bool same_egos(const object_type* o, const object_type* j) {
    return o->name2 == j->name2 && o->name2b == j->name2b;
}

// Missiles, and the tail of the rules for lights and jewellery.
bool missiles_similar(const object_type* o, const object_type* j) {
    if (object_is_known(o) != object_is_known(j)) return false;
    if (o->to_h != j->to_h || o->to_d != j->to_d || o->to_a != j->to_a) return false;
    if (o->pval != j->pval || o->pval2 != j->pval2 || o->name1 != j->name1 || !same_egos(o, j)) return false;
    // A set xtra1 on either side refuses the pair, even when both values are equal.
    if (o->xtra1 || j->xtra1) return false;
    // Lights are exempt because class_rules has already required their timeouts to be equal.
    if (o->tval != TV_LITE && (o->timeout || j->timeout)) return false;
    return o->ac == j->ac && o->dd == j->dd && o->ds == j->ds;
}

bool in_range(int tval, int lo, int hi) {
    return tval >= lo && tval <= hi;
}

// A yes skips the shared checks of flags, curse, notes and discount, but not the stack limit.
enum class verdict { no, yes, common };

// The class rules; `common` goes on to the rules every class shares.
verdict class_rules(const object_type* o, const object_type* j) {
    int t = o->tval;
    switch (t) {
    case TV_CHEST:
    case TV_CORPSE:
    case TV_EGG:
    case TV_INSTRUMENT:
    case TV_ROD_MAIN:
    case TV_HYPNOS:
    case TV_RANDART:
        return verdict::no;
    case TV_RUNE1:
        return verdict::yes;
    case TV_RUNE2:
        return (o->sval == 255 || j->sval == 255) ? verdict::no : verdict::yes;
    case 54:
        return (o->pval == j->pval && o->pval2 == j->pval2) ? verdict::yes : verdict::no;
    case TV_BOOK:
        if (!object_is_known(o) || !object_is_known(j)) return verdict::no;
        if (object_is_artifact(o) != object_is_artifact(j)) return verdict::no;
        // This asks just whether each book has an ego at all, not which one.
        if (bool(o->name2 || o->name2b) != bool(j->name2 || j->name2b)) return verdict::no;
        // Books of sval 255 hold their spell in pval, so different spells must stay apart. For
        // other books pval is ignored.
        if (o->sval == 255 && j->sval == 255 && o->pval != j->pval) return verdict::no;
        return verdict::yes;
    case TV_POTION:
    case TV_POTION2:
    case TV_FOOD:
    case TV_BATERIE:
        return o->pval2 == j->pval2 ? verdict::common : verdict::no;
    case TV_SCROLL:
        return (o->pval == j->pval && o->pval2 == j->pval2) ? verdict::common : verdict::no;
    case TV_STAFF:
        // Staffs need equal pval because a merge keeps just one of them. Wands below skip this
        // test, since object_absorb adds theirs together.
        if (!known_or_empty(o) || !known_or_empty(j) || o->pval != j->pval) return verdict::no;
        if (recharged(o) != recharged(j)) return verdict::no;
        if (o->pval2 != j->pval2 || o->pval3 != j->pval3 || o->name1 != j->name1 || !same_egos(o, j))
            return verdict::no;
        return verdict::common;
    case TV_WAND:
        if (!known_or_empty(o) || !known_or_empty(j) || o->name1 != j->name1) return verdict::no;
        if (recharged(o) != recharged(j)) return verdict::no;
        if (o->pval2 != j->pval2 || o->pval3 != j->pval3 || !same_egos(o, j)) return verdict::no;
        return verdict::common;
    case TV_ROD:
        return verdict::common;
    case TV_SHOT:
    case TV_ARROW:
    case TV_BOLT:
        return missiles_similar(o, j) ? verdict::common : verdict::no;
    default:
        break;
    }
    bool weapon_or_armour = t == TV_MSTAFF || t == TV_BOOMERANG || in_range(t, TV_BOW, TV_AXE) ||
                            in_range(t, TV_BOOTS, TV_DRAG_ARMOR) || t == TV_TRAPKIT || t == TV_DAEMON_BOOK;
    if (weapon_or_armour && !stack_allow_items) return verdict::no;
    if (weapon_or_armour || t == TV_LITE || t == TV_AMULET || t == TV_RING) {
        // Both must be identified, and two objects with different time left don't merge, as one
        // stack has a single timeout.
        if (!object_is_known(o) || !object_is_known(j) || o->timeout != j->timeout) return verdict::no;
        return missiles_similar(o, j) ? verdict::common : verdict::no;
    }
    return (object_is_known(o) && object_is_known(j)) ? verdict::common : verdict::no;
}

} // namespace

bool object_similar(const object_type* o_ptr, const object_type* j_ptr) {
    if (o_ptr->k_idx != j_ptr->k_idx) return false;
    // Tested before the class rules so that not even a class that answers yes can stack such an
    // object.
    if (has_spell_container(o_ptr) || has_spell_container(j_ptr)) return false;
    // Classes that stack at once still never pass the stack limit: the merge would lose the rest.
    bool fits = o_ptr->number + j_ptr->number <= MAX_STACK_SIZE;
    verdict v = class_rules(o_ptr, j_ptr);
    if (v != verdict::common) return v == verdict::yes && fits;
    if (o_ptr->art_flags1 != j_ptr->art_flags1 || o_ptr->art_flags2 != j_ptr->art_flags2 ||
        o_ptr->art_flags3 != j_ptr->art_flags3)
        return false;
    if ((o_ptr->ident & IDENT_CURSED) != (j_ptr->ident & IDENT_CURSED)) return false;
    // Two different inscriptions never merge. An inscribed object and a plain one, say notes 7 and
    // 0, pass here and then need stack_force_notes on the next line.
    if (o_ptr->note && j_ptr->note && o_ptr->note != j_ptr->note) return false;
    if (!stack_force_notes && o_ptr->note != j_ptr->note) return false;
    if (!stack_force_costs && o_ptr->discount != j_ptr->discount) return false;
    return fits;
}

void object_absorb(object_type* o_ptr, const object_type* j_ptr) {
    // Anything above the limit is dropped, so object_similar must have approved the pair first.
    o_ptr->number = static_cast<byte>(std::min(o_ptr->number + j_ptr->number, MAX_STACK_SIZE));
    if (object_is_known(j_ptr)) object_known(o_ptr);
    // The mark survives just when both stacks carry it.
    if ((o_ptr->ident & IDENT_STOREB) != (j_ptr->ident & IDENT_STOREB)) o_ptr->ident &= ~IDENT_STOREB;
    if (j_ptr->ident & IDENT_MENTAL) o_ptr->ident |= IDENT_MENTAL;
    if (j_ptr->note) o_ptr->note = j_ptr->note;
    // The merged stack has one discount, and the larger wins when stack_force_costs let different
    // ones through.
    o_ptr->discount = std::max(o_ptr->discount, j_ptr->discount);
    if (o_ptr->tval == TV_WAND) o_ptr->pval += j_ptr->pval;
}

object_type object_stack_share(const object_type* o_ptr, int amount) {
    object_type share = *o_ptr;
    share.number = static_cast<byte>(amount);
    // A wand stack's pval is split by count, rounded down: 2 out of 3 wands with pval 10 take 10 *
    // 2 / 3 = 6. The 64-bit product can't overflow, and the test of number avoids dividing by
    // zero. The source isn't changed, so its number must still be the full count here.
    if (o_ptr->tval == TV_WAND && o_ptr->number)
        share.pval = static_cast<s32>(s64(o_ptr->pval) * amount / o_ptr->number);
    return share;
}

void object_stack_give_share(object_type* o_ptr, const object_type* share) {
    // Takes off what object_stack_share handed out, so 10 becomes 4 and the total is kept. The
    // stack's number is left for the caller to lower.
    if (o_ptr->tval == TV_WAND) o_ptr->pval -= share->pval;
}
