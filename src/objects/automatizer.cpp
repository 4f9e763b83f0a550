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

void report_rule_error() {
    cmsg_print(TERM_VIOLET, "ERROR in lua_call while calling 'apply_rules'.");
}

// One pass over the pack; false after a script error. *changed when a rule changed something.
bool pack_pass(bool* changed) {
    *changed = false;
    for (int j = 0; j < INVEN_PACK; j++) {
        s32 result = 0;
        if (!call_lua("apply_rules", "(O,d)", "d", &player->inventory_real[j], j, &result)) return false;
        if (result) {
            *changed = true;
            return true;
        }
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
        if (!call_lua("apply_rules", "(O,d)", "", o, -walk.current)) {
            report_rule_error();
            return;
        }
    }
}

void apply_automatizer_pack() {
    if (!rules_present()) return;
    for (int pass = 0; pass < AUTOMATIZER_PACK_PASSES; pass++) {
        bool changed = false;
        if (!pack_pass(&changed)) {
            report_rule_error();
            return;
        }
        if (!changed) return;
    }
    cmsg_print(TERM_VIOLET, "'apply_rules' ran too often.");
}
