// Choice states, experience costs and weights of the artifact-power rows, and the artifact's naming.
#include "magic/alchemist_power_costs.h"

#include <limits>

#include "gamedata/object_info.h"
#include "gamedata/object_loaders.h"
#include "magic/alchemist_knowledge.h"
#include "magic/alchemist_recipes.h"
#include "objects/object_type.h"

// The power table is read in place from the loaded text block, and this vector runs parallel to it
// with one state per row. alchemist_setup_flag_states must fill it for the current object before
// costs or weights mean anything. Those two then combine a row's state, the chosen activation and
// the old and new pval into experience and weight.
std::vector<s32> alchemy_flag_state;
s32 alchemy_chosen_activation = 0;

namespace {

// A flag number past the six flag words names no bit: such a row can never be chosen.
bool flag_bit(const u32* words, s32 flag) {
    if (flag < 0 || flag >= ALCHEMY_OBJECT_FLAG_LIMIT) return false;
    // Flag 70 is bit 6 of word 2, since 70 / 32 = 2 and 70 % 32 = 6.
    return (words[flag / 32] >> (flag % 32)) & 1;
}

// The order has to match the flag numbering: art_flags1 holds flags 0 to 31 and art_esp 160 to
// 191.
void object_flag_words(const object_type* o, u32 w[6]) {
    w[0] = o->art_flags1, w[1] = o->art_flags2, w[2] = o->art_flags3;
    w[3] = o->art_flags4, w[4] = o->art_flags5, w[5] = o->art_esp;
}

bool is_flag_row(const art_power_type* a) {
    return a->group >= 1 && a->group <= 5 && a->flag >= 0 && a->flag < ALCHEMY_OBJECT_FLAG_LIMIT;
}

// The worth grows faster than the pval: 2 gives 3, and 4 gives 8. The square is divided as an
// integer, so 3 gives 5.
s64 pval_worth(s64 p) {
    return p + p * p / 4;
}

s64 row_cost(const art_power_type* a, s32 state, s32 new_pval, s32 old_pval) {
    if (a->group == ALCHEMY_GROUP_ACTIVATION)
        return a->flag == -alchemy_chosen_activation && alchemy_chosen_activation ? a->exp : 0;
    if (!is_flag_row(a) || (state != ALCHEMY_CHOSEN && state != ALCHEMY_HAS)) return 0;
    s64 had = state == ALCHEMY_HAS;
    // At 100 experience, a newly chosen pval row costs 800 for a pval of 4. If the object already
    // has it at 2, only 8 - 3 = 5 steps are paid, or 500, and a lowered pval gives a negative
    // cost. A row without rqty is paid once, when new.
    s64 gain = a->rqty ? pval_worth(new_pval) - (had ? pval_worth(old_pval) : 0) : 1 - had;
    return s64(a->exp) * gain;
}

} // namespace

const art_power_type* alchemy_power_row(int i) {
    size_t end = size_t(i + 1) * sizeof(art_power_type);
    // The whole row must lie inside the loaded text. A row with group 0 also ends the table.
    if (i < 0 || !al_text || end > al_head.text_size) return nullptr;
    const art_power_type* a = reinterpret_cast<const art_power_type*>(al_text) + i;
    return a->group ? a : nullptr;
}

int alchemy_power_rows() {
    int n = 0;
    while (alchemy_power_row(n))
        n++;
    return n;
}

bool alchemist_setup_flag_states(const object_type* o_ptr, int skill) {
    int n = alchemy_power_rows();
    alchemy_flag_state.assign(size_t(n), ALCHEMY_UNKNOWN);
    u32 words[6];
    object_flag_words(o_ptr, words);
    bool locked = false;
    for (int i = 0; i < n; i++) {
        const art_power_type* a = alchemy_power_row(i);
        if (!is_flag_row(a)) continue;
        bool has = flag_bit(words, a->flag);
        s32& s = alchemy_flag_state[size_t(i)];
        if (!flag_bit(alchemist_known_flags, a->flag)) {
            s = has ? ALCHEMY_HAS_UNKNOWN : ALCHEMY_UNKNOWN;
            // An unknown power locks the pval only if it depends on the pval, as changing it would
            // alter that power too.
            locked |= a->rqty && has;
        } else if (skill < a->level) {
            s = has ? ALCHEMY_HAS : ALCHEMY_TOO_HARD;
            // A known power above the alchemist's skill locks the pval even when the row has no
            // rqty.
            locked |= has;
        } else {
            s = has ? ALCHEMY_HAS : ALCHEMY_FREE;
        }
    }
    return locked;
}

s64 alchemist_flags_cost(s32 new_pval, s32 old_pval) {
    s64 sum = 0;
    for (int i = 0; const art_power_type* a = alchemy_power_row(i); i++) {
        // The sum stops at the first row without experience, so rows after it add nothing.
        if (!a->exp) break;
        s32 state = size_t(i) < alchemy_flag_state.size() ? alchemy_flag_state[size_t(i)] : ALCHEMY_UNKNOWN;
        sum += row_cost(a, state, new_pval, old_pval);
    }
    // The worn artifact cuts the total to a quarter, so 1000 becomes 250.
    return alchemy_artifact_worn() ? sum / 4 : sum;
}

int alchemist_flag_weight(int row, s32 new_pval, s32 old_pval) {
    const art_power_type* a = alchemy_power_row(row);
    if (!a) return 0;
    if (a->group == ALCHEMY_GROUP_ACTIVATION)
        return alchemy_chosen_activation && a->flag == -alchemy_chosen_activation ? 1 : 0;
    s32 state = size_t(row) < alchemy_flag_state.size() ? alchemy_flag_state[size_t(row)] : ALCHEMY_UNKNOWN;
    // A power already present weighs only its change: raising the pval from 2 to 5 gives 3, and a
    // row without rqty gives 0.
    if (state == ALCHEMY_HAS) return a->rqty ? new_pval - old_pval : 0;
    if (state == ALCHEMY_CHOSEN) return a->rqty ? new_pval : 1;
    return 0;
}

byte alchemy_state_colour(s32 state, bool show_unknown) {
    switch (state) {
    case ALCHEMY_CHOSEN:
        return 11;
    case ALCHEMY_FREE:
        return 1;
    case ALCHEMY_HAS:
        return 13;
    case ALCHEMY_HAS_UNKNOWN:
        return 4;
    case ALCHEMY_TOO_HARD:
        return 8;
    default:
        return show_unknown ? 6 : 0;
    }
}

std::string alchemist_artifact_name(const std::string& typed) {
    if (typed.rfind("of ", 0) == 0 || typed.rfind("Of ", 0) == 0) return typed;
    // The length test keeps a lone quote from serving as both ends. Typing Dawn gives called
    // 'Dawn', while 'Dawn' in quotes and of Dawn stay as typed.
    if (typed.size() >= 2 && typed.front() == '\'' && typed.back() == '\'') return typed;
    return "called '" + typed + "'";
}
