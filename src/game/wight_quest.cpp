// The Wight Grave: the Wight-King rules the barrow in a cursed robe, and his death completes the
// quest and opens the way up under the player.
#include "game/wight_quest.h"

#include "cave/cave_grid.h"
#include "cave/features.h"
#include "foundation/colors.h"
#include "foundation/hooks.h"
#include "foundation/messages.h"
#include "foundation/quarks.h"
#include "foundation/random.h"
#include "foundation/screen_text.h"
#include "game/quest_hut_levels.h"
#include "game/quests.h"
#include "gamedata/name_lookups.h"
#include "monsters/monster_list.h"
#include "monsters/monster_place.h"
#include "monsters/monster_type.h"
#include "objects/lookup_kind.h"
#include "objects/object_flags.h"
#include "objects/object_record.h"
#include "objects/object_type.h"
#include "player/player_type.h"

namespace {

// Lays the barrow map, places the Wight-King on its marker grids and dresses him in a robe made on
// the spot. quest_wight_init registers the generation, death and report handlers while the quest
// is taken but not finished. The King's death marks the quest completed, and the report to the
// giver moves the plot line on and calls the next quest's init.
constexpr const char* WIGHTS_MAP = "wights.map";
constexpr int SV_WIGHT_ROBE = 1;
constexpr int NEXT_ON_LINE = 7;

quest_type& wights() {
    return quest_aux[QUEST_WIGHT];
}

int wight_king() {
    return test_monster_name("The Wight-King of the Barrow-downs");
}

// Adds its flags to those already on the object, so it must run after object_prep has set the
// record up.
void curse_robe(object_type* robe) {
    robe->art_name = u16(quark_add("of the Wight"));
    robe->art_flags1 |= TR1_INT | TR1_SEARCH;
    robe->art_flags2 |= TR2_SENS_FIRE | TR2_RES_BLIND | TR2_RES_CONF;
    robe->art_flags3 |= TR3_SEE_INVIS | TR3_IGNORE_ACID | TR3_IGNORE_ELEC | TR3_IGNORE_FIRE |
                        TR3_IGNORE_COLD | TR3_CURSED | TR3_HEAVY_CURSE;
    robe->ident |= IDENT_CURSED;
    // An even roll gives the robe either the spell flag with a pval of 6 or the mana flag with a
    // pval of 2. The pval is a single field, so it is set together with the flag it belongs to.
    if (rand_div_int(100) < 50) {
        robe->art_flags1 |= TR1_SPELL;
        robe->pval = 6;
    } else {
        robe->art_flags1 |= TR1_MANA;
        robe->pval = 2;
    }
}

// A module without the robe's kind leaves the Wight-King unclad rather than carrying kind 0.
void robe_the_king(s16 m) {
    const s16 k = lookup_kind(TV_SOFT_ARMOR, SV_WIGHT_ROBE);
    if (k <= 0) return;
    object_type robe;
    object_prep(&robe, k);
    curse_robe(&robe);
    monster_carry(&m_list[m], m, &robe);
}

bool wight_gen(const char*) {
    quest_map_corner corner;
    if (!lay_quest_hut(QUEST_WIGHT, WIGHTS_MAP, &corner)) return false;
    const int r_idx = wight_king();
    scan_quest_map_area(corner, [&](int y, int x) {
        if (cave_grid[y][x].feat != FEAT_MARKER) return;
        // A result of 0 means no monster was placed, and then there is nobody to carry a robe.
        if (const s16 m = place_quest_race(y, x, r_idx, MSTATUS_ENEMY)) robe_the_king(m);
    });
    return true;
}

bool wight_death(const char* fmt) {
    const s32 m = hook_arg_int(fmt);
    if (player->inside_quest != QUEST_WIGHT || m <= 0 || m >= m_max) return false;
    const int r_idx = wight_king();
    // If the King's name is not found, no death can complete the quest. Deaths of other monsters
    // pass through without effect.
    if (r_idx <= 0 || m_list[m].r_idx != r_idx) return false;
    cmsg_print(TERM_YELLOW, "Without their King the wights won't be able to do much.");
    cave_set_feat(player->py, player->px, FEAT_LESS);
    wights().status = QUEST_STATUS_COMPLETED;
    del_hook(HOOK_MONSTER_DEATH, wight_death);
    // Asks for a fresh walk over the death hooks, since this handler has just dropped out of the
    // list being walked.
    process_hooks_restart = 1;
    return false;
}

bool wight_finish(const char* fmt) {
    // The hook carries the number of the quest being reported; another quest's report is left for
    // its own handler.
    if (hook_arg_int(fmt) != QUEST_WIGHT) return false;
    c_put_str(TERM_YELLOW, "I heard about your noble deeds.", 8, 0);
    c_put_str(TERM_YELLOW, "Keep what you found ..  may it serve you well.", 9, 0);
    if (wights().plot) *wights().plot = NEXT_ON_LINE;
    // The walk stops on this TRUE: a restart asked for here would linger into the next walk.
    del_hook(HOOK_QUEST_FINISH, wight_finish);
    // The plot line already points at the next quest when its init is called. A number beyond the
    // quest table or an entry without an init is skipped.
    if (NEXT_ON_LINE < max_q_idx && quest_aux[NEXT_ON_LINE].init) quest_aux[NEXT_ON_LINE].init(NEXT_ON_LINE);
    return true;
}

} // namespace

int quest_wight_init(int q) {
    const s16 s = quest_aux[q].status;
    if (s < QUEST_STATUS_TAKEN || s >= QUEST_STATUS_FINISHED) return 0;
    add_hook(HOOK_MONSTER_DEATH, wight_death, "wight_death");
    add_hook(HOOK_GEN_QUEST, wight_gen, "wight_gen");
    add_hook(HOOK_QUEST_FINISH, wight_finish, "wight_finish");
    return 0;
}
