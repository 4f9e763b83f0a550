// Lifting curses from the pack and the equipment.
#include "magic/remove_curse.h"

#include <limits>

#include "foundation/random.h"
#include "objects/object_flags.h"
#include "objects/object_record.h"
#include "player/pending_work.h"
#include "player/player_type.h"

namespace {

// The same magnitude made positive; the one negative value without a positive twin becomes the largest.
template <typename T> void make_positive(T* value) {
    if (*value == std::numeric_limits<T>::min())
        *value = std::numeric_limits<T>::max();
    else if (*value < 0)
        *value = T(-*value);
}

// Rarely, lifting a curse from a plain object turns its penalties into bonuses.
void maybe_reverse_penalties(object_type* o_ptr) {
    int values = 55 - player->lev;
    if (rand_div_int(values < 1 ? 1 : values) != 0 || object_is_artifact(o_ptr)) return;
    make_positive(&o_ptr->to_a);
    make_positive(&o_ptr->to_h);
    make_positive(&o_ptr->to_d);
    make_positive(&o_ptr->pval);
}

} // namespace

bool remove_curse_object(object_type* o_ptr, bool all) {
    if (!o_ptr->k_idx || !(o_ptr->ident & IDENT_CURSED)) return false;
    u32 f3 = object_flag_word(o_ptr, 2);
    if (!all && (f3 & TR3_HEAVY_CURSE)) return false;
    if (f3 & TR3_PERMA_CURSE) return false;
    o_ptr->ident &= ~IDENT_CURSED;
    o_ptr->ident |= IDENT_SENSE;
    o_ptr->art_flags3 &= ~(TR3_CURSED | TR3_HEAVY_CURSE);
    o_ptr->sense = SENSE_UNCURSED;
    maybe_reverse_penalties(o_ptr);
    player->update |= PU_BONUS;
    player->window |= PW_EQUIP;
    return true;
}

int remove_curse_all_slots(bool all) {
    int count = 0;
    for (object_type& o : player->inventory_real)
        if (remove_curse_object(&o, all)) count++;
    return count;
}

bool remove_curse() {
    return remove_curse_all_slots(false) != 0;
}

bool remove_all_curse() {
    return remove_curse_all_slots(true) != 0;
}
