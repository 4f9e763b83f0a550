// Effects on the player's experience and memory.
#include "magic/player_side_effects.h"

#include "cave/area_mapping.h"
#include "foundation/messages.h"
#include "magic/player_damage.h"
#include "player/experience.h"
#include "player/pending_work.h"
#include "player/player_type.h"

// False and silent when nothing was drained. The experience is raised first so that
// check_experience judges the restored value.
bool restore_level() {
    if (player->exp >= player->max_exp) return false;
    msg_print("You feel your life energies returning.");
    player->exp = player->max_exp;
    check_experience();
    return true;
}

bool lose_all_info() {
    for (object_type& o : player->inventory_real) {
        // Empty slots and items carrying IDENT_MENTAL keep what is known of them.
        if (!o.k_idx || (o.ident & IDENT_MENTAL)) continue;
        o.sense = SENSE_NONE;
        o.ident &= ~(IDENT_EMPTY | IDENT_KNOWN | IDENT_SENSE);
    }
    // Bonuses, stacking, order and windows may all depend on the knowledge just removed.
    player->update |= PU_BONUS;
    player->notice |= PN_COMBINE | PN_REORDER;
    player->window |= PW_INVEN | PW_EQUIP | PW_PLAYER;
    wiz_dark();
    return true;
}
