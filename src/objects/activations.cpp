// Activations of worn objects: the number an object activates with, describing and performing it.
#include "objects/activations.h"

#include <algorithm>

#include "foundation/messages.h"
#include "foundation/random.h"
#include "gamedata/object_info.h"
#include "magic/script_functions.h"
#include "objects/activation_table.h"
#include "objects/object_flags.h"
#include "objects/object_record.h"
#include "objects/random_artifacts.h"
#include "player/skills.h"

namespace {

s16 timeout_of(s64 turns) {
    return static_cast<s16>(std::clamp<s64>(turns, 0, 32767));
}

// A random artifact recharges by its row of randart_activations, whatever its activation set.
void randart_recharge(object_type* o_ptr, s32 row) {
    o_ptr->timeout = timeout_of(randart_activation_recharge(row) / 10);
}

// Script activations: -n names the module's activation n. The script is given the object's index and
// may use the object up: a slot that then holds another kind (or nothing) is not recharged.
const char* script_activation(object_type* o_ptr, bool doit, int n, int item) {
    if (!doit) {
        static std::string text;
        text = lua_get_activation_desc(n);
        return text.c_str();
    }
    s16 k_idx = o_ptr->k_idx;
    bool randart = o_ptr->tval == TV_RANDART;
    s32 row = o_ptr->pval2;
    lua_activate_activation(n, item);
    s16 turns = timeout_of(lua_get_activation_timeout(n));
    if (o_ptr->k_idx != k_idx) return nullptr;
    o_ptr->timeout = turns;
    if (randart) randart_recharge(o_ptr, row);
    return nullptr;
}

enum class performed { given_up, done, object_gone };

performed perform_row(const activation_row* row, object_type* o_ptr, int item, int dev) {
    activation_use use = {.row = row, .o_ptr = o_ptr, .item = item, .dev = dev};
    if (!row->effect(use)) return performed::given_up;
    if (use.object_gone) return performed::object_gone;
    if (use.recharge >= 0)
        o_ptr->timeout = timeout_of(use.recharge);
    else if (row->base)
        o_ptr->timeout = timeout_of(row->base + (row->random ? rand_div_int(row->random) : 0));
    return performed::done;
}

const char* builtin_activation(object_type* o_ptr, bool doit, int n, int item, int dev) {
    const activation_row* row = activation_row_at(n);
    if (!row) {
        msg_printf("Unknown activation effect: %d.", n);
        return doit ? nullptr : "Unknown Activation";
    }
    // A row without a text answers a request for one as it answers being performed.
    if (!doit && row->text) return row->text;
    activation_use use = {.row = row, .o_ptr = o_ptr, .item = item, .dev = dev};
    if (!doit) return row->effect(use), nullptr;
    if (perform_row(row, o_ptr, item, dev) == performed::done && o_ptr->tval == TV_RANDART)
        randart_recharge(o_ptr, o_ptr->pval2);
    return nullptr;
}

} // namespace

int activation_number(const object_type* o_ptr) {
    if (o_ptr->tval == TV_RANDART) {
        if (int n = randart_activation_index(o_ptr->pval2)) return n;
    }
    if (const artifact_type* a = object_artifact(o_ptr); a && a->activate) return a->activate;
    if (o_ptr->art_name && o_ptr->xtra2) return o_ptr->xtra2;
    if (const ego_item_type* e = ego_at(o_ptr->name2); e && e->activate) return e->activate;
    if (const ego_item_type* e = ego_at(o_ptr->name2b); e && e->activate) return e->activate;
    return object_kind_of(o_ptr)->activate;
}

const char* activation_aux(object_type* o_ptr, bool doit, int item) {
    int dev = get_skill(SKILL_DEVICE);
    int n = activation_number(o_ptr);
    if (!n) return "Unknown!";
    if (n < 0) return script_activation(o_ptr, doit, -n, item);
    return builtin_activation(o_ptr, doit, n, item, dev);
}
