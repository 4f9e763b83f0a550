// The debug commands' full cure, also used when a character rises in undead form.
#include "magic/wizard_cure.h"

#include <algorithm>
#include <cstdint>

#include "interface/small_commands.h"
#include "magic/player_damage.h"
#include "magic/remove_curse.h"
#include "magic/stat_change.h"
#include "player/player_type.h"
#include "player/timed_effects.h"

// The pools are filled only after the stats and level come back, so their maxima are the restored ones.
static void wiz_cure_pools() {
    player_type& p = *player;
    p.chp = p.mhp;
    p.chp_frac = 0;
    p.csane = p.msane;
    p.csane_frac = 0;
    object_type& symbiote = p.inventory_real[INVEN_CARRY];
    if (symbiote.k_idx) symbiote.pval2 = s16(std::clamp<s32>(symbiote.pval3, INT16_MIN, INT16_MAX));
    p.csp = p.msp;
    p.csp_frac = 0;
}

static void wiz_cure_states() {
    set_blind(0);
    set_confused(0);
    set_poisoned(0);
    set_afraid(0);
    set_paralyzed(0);
    set_image(0);
    set_stun(0);
    set_cut(0);
    set_slow(0);
    player->black_breath = 0;
    set_food(14999);
}

void wiz_cure_all() {
    remove_all_curse();
    for (int stat : {A_STR, A_INT, A_WIS, A_CON, A_DEX, A_CHR})
        res_stat(stat, true);
    restore_level();
    wiz_cure_pools();
    wiz_cure_states();
    do_cmd_redraw();
}
