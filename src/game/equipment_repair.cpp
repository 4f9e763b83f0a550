// Enchanting and repair at a smith: each bonus below the smith's skill goes up by one point.
#include "game/building_services.h"

#include "foundation/format.h"
#include "foundation/messages.h"
#include "foundation/screen_text.h"
#include "game/building_helpers.h"
#include "objects/object_desc.h"
#include "objects/object_type.h"
#include "player/pending_work.h"
#include "player/player_type.h"

namespace {

constexpr int REPAIR_LIMIT = -3;

// Raises the object's bonuses below k by one; the status text for its line, and *raised when any rose.
const char* improve_one(object_type* o, int k, bool armour, bool* raised) {
    if (o->name1) return o->ident & IDENT_KNOWN ? "beyond our skills!" : "in fine condition";
    if (armour) {
        if (o->to_a <= REPAIR_LIMIT) return "beyond repair, buy a new one";
        if (o->to_a >= k) return "in fine condition";
        o->to_a++;
        *raised = true;
        return format_shared("polished -> (%d)", o->to_a);
    }
    if (o->to_h <= REPAIR_LIMIT || o->to_d <= REPAIR_LIMIT) return "beyond repair, buy a new one";
    if (o->to_h >= k && o->to_d >= k) return "in fine condition";
    if (o->to_h < k) o->to_h++;
    if (o->to_d < k) o->to_d++;
    *raised = true;
    return format_shared("sharpened -> (%d,%d)", o->to_h, o->to_d);
}

} // namespace

bool improve_equipment(int first, int last, int tval, bool armour) {
    const int k = player->lev / 5;
    clear_rows(5, 18);
    prt(format_shared("  Based on your skill, we can improve up to +%d", k), 5, 0);
    prt("Status", 7, 30);
    bool raised = false;
    int row = 9;
    for (int i = first; i <= last && i < INVEN_TOTAL; i++) {
        object_type* o = &player->inventory_real[i];
        if (!o->k_idx || (tval && o->tval != tval)) continue;
        char name[OBJECT_NAME_SIZE];
        object_desc_buf(name, o, 0, 1);
        // The status is formatted before the line: both share the format buffer.
        char status[OBJECT_NAME_SIZE];
        format_into(status, sizeof(status), "%s", improve_one(o, k, armour, &raised));
        prt(format_shared("%-40s: %s", name, status), row++, 0);
    }
    if (raised) {
        msg_print("Press the spacebar to continue");
        msg_print(nullptr);
        player->window |= PW_INVEN | PW_EQUIP | PW_PLAYER;
    } else {
        msg_print("You don't have anything appropriate.");
        msg_print(nullptr);
    }
    clear_rows(5, 18);
    return raised;
}
