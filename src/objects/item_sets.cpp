// Item sets.
#include "objects/item_sets.h"

#include <algorithm>

#include "foundation/colors.h"
#include "foundation/messages.h"
#include "gamedata/object_info.h"
#include "player/bonus_calc.h"

namespace {

set_type* set_at(int set) {
    return (set_info && set >= 0 && set < max_set_idx) ? &set_info[set] : nullptr;
}

// The set's piece for the artifact, or null; only the pieces the set has are looked at.
set_member* piece_of(set_type* s, int a_idx) {
    int pieces = std::min<int>(s->num, SET_MEMBERS);
    for (int i = 0; i < pieces; i++)
        if (s->arts[i].a_idx == a_idx) return &s->arts[i];
    return nullptr;
}

const char* set_name_of(const set_type* s) {
    return set_name ? set_name + s->name : "";
}

// The entries that apply: one per piece worn, never more than a piece holds.
int entries_worn(const set_type* s) {
    return std::min<int>(s->num_used, SET_MEMBERS);
}

} // namespace

bool wear_set_piece(int a_idx, int set, bool silent) {
    set_type* s = set_at(set);
    set_member* m = s ? piece_of(s, a_idx) : nullptr;
    if (!m || m->present) return false;
    m->present = TRUE;
    s->num_used++;
    if (s->num_used > s->num) {
        msg_print("ERROR!! s_ptr->num_use > s_ptr->use");
    } else if (s->num_used == s->num && !silent) {
        cmsg_printf(TERM_GREEN, "%s item set completed.", set_name_of(s));
    }
    return true;
}

bool remove_set_piece(int a_idx, int set) {
    set_type* s = set_at(set);
    set_member* m = s ? piece_of(s, a_idx) : nullptr;
    if (!m || !m->present) return false;
    m->present = FALSE;
    // The count never wraps below 0, so no later walk reads past the six entries.
    if (s->num_used == 0) {
        msg_print("ERROR!! s_ptr->num_use < 0");
    } else {
        s->num_used--;
    }
    if (s->num == s->num_used + 1)
        cmsg_printf(TERM_GREEN, "%s item set not complete anymore.", set_name_of(s));
    return true;
}

bool apply_item_set(int a_idx, int set) {
    set_type* s = set_at(set);
    set_member* m = s ? piece_of(s, a_idx) : nullptr;
    if (!m || !m->present) return false;
    for (int i = 0; i < entries_worn(s); i++)
        apply_flags(m->flags1[i], m->flags2[i], m->flags3[i], m->flags4[i], m->flags5[i], m->esp[i],
                    m->pval[i], 0, 0, 0, 0);
    return true;
}

bool item_set_flags(int a_idx, int set, u32* f1, u32* f2, u32* f3, u32* f4, u32* f5, u32* esp) {
    set_type* s = set_at(set);
    set_member* m = s ? piece_of(s, a_idx) : nullptr;
    if (!m || !m->present) return false;
    for (int i = 0; i < entries_worn(s); i++) {
        *f1 |= m->flags1[i], *f2 |= m->flags2[i], *f3 |= m->flags3[i];
        *f4 |= m->flags4[i], *f5 |= m->flags5[i], *esp |= m->esp[i];
    }
    return true;
}
