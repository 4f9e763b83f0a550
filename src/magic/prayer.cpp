// Praying: the player starts or stops praying to the god followed.
#include "foundation/messages.h"
#include "game/game_state.h"
#include "gamedata/startup_tables.h"
#include "magic/commands.h"
#include "player/pending_work.h"
#include "player/player_type.h"

void do_cmd_pray() {
    player_type& p = *player;
    // A god past the module's table is followed by no one the player can name.
    if (p.pgod == GOD_NONE || !deity_info || p.pgod >= max_gods) {
        msg_print("Pray hard enough and your prayers might be answered.");
        return;
    }
    const char* god = deity_info[p.pgod].name;
    if (p.praying)
        msg_printf("You stop praying to %s.", god);
    else
        msg_printf("You start praying to %s.", god);
    p.praying = s8(!p.praying);
    p.update |= PU_BONUS | PU_BODY | PU_SANITY | PU_HP | PU_MANA | PU_SPELLS | PU_POWERS;
    p.redraw |= PR_PIETY | PR_EXTRA | PR_BASIC | PR_MAP | PR_WIPE;
    energy_use = 100;
}
