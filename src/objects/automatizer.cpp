// The automatizer's two runners: the rules applied to the player's grid and to the pack.
#include "objects/automatizer.h"

#include "foundation/colors.h"
#include "foundation/messages.h"
#include "foundation/script_host.h"
#include "gamedata/object_info.h"
#include "objects/object_list.h"
#include "objects/object_record.h"
#include "objects/object_type.h"
#include "objects/pile_cursor.h"
#include "player/player_type.h"

bool8 automatizer_enabled = FALSE;

namespace {

#define AUTOMATIZER_PACK_PASSES 100

// A module without rules has no "apply_rules": nothing runs then, and no failed call is paid for.
bool rules_present() {
    return automatizer_enabled && script_has_function("apply_rules");
}

// apply_rules(o, item) through the one protected call, its first result in *changed when asked for;
// false after a script error, reported here once (call_lua would add a report of its own).
bool call_apply_rules(object_type* o, int item, bool* changed) {
    lua_State* L = script_host_state();
    script_stack_guard guard(L);
    lua_checkstack(L, LUA_MINSTACK);
    lua_getglobal(L, "apply_rules");
    arg_pack<object_type*&, int&> pack(o, item);
    arg_list args = pack.list();
    const int nargs = script_push_args(L, "(O,d)", args);
    if (!script_pcall(L, nargs, changed ? 1 : 0)) {
        cmsg_print(TERM_VIOLET, "ERROR in lua_call while calling 'apply_rules'.");
        return false;
    }
    if (changed) {
        s32 result = 0;
        script_store_result(L, -1, 'd', make_typed_arg(&result));
        *changed = result != 0;
    }
    return true;
}

// One pass over the pack; false after a script error. *changed when a rule changed something.
bool pack_pass(bool* changed) {
    *changed = false;
    for (int j = 0; j < INVEN_PACK; j++) {
        object_type* o = &player->inventory_real[j];
        if (!call_apply_rules(o, j, changed)) return false;
        if (*changed) return true;
    }
    return true;
}

} // namespace

void apply_automatizer_floor() {
    if (!rules_present()) return;
    // The cursor is re-pointed when a rule deletes the object it stands on or will visit next.
    pile_cursor walk(player->py, player->px);
    while (walk.advance()) {
        object_type* o = &o_list[walk.current];
        if (!o->k_idx || o->iy != player->py || o->ix != player->px) break;
        if (!object_kind_of(o)->flavor) object_aware(o);
        if (!call_apply_rules(o, -walk.current, nullptr)) return;
    }
}

void apply_automatizer_pack() {
    if (!rules_present()) return;
    for (int pass = 0; pass < AUTOMATIZER_PACK_PASSES; pass++) {
        bool changed = false;
        if (!pack_pass(&changed)) return;
        // The hundredth pass warns whether or not it changed anything.
        if (!changed && pass + 1 < AUTOMATIZER_PACK_PASSES) return;
    }
    cmsg_print(TERM_VIOLET, "'apply_rules' ran too often.");
}
