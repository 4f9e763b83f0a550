// Switching the character's class, specialty and subrace, and the recomputation after a switch.
#include "player/class_switching.h"

#include <algorithm>

#include "cave/map_draw.h"
#include "gamedata/player_info.h"
#include "gamedata/subrace_titles.h"
#include "player/birth_rolls.h"
#include "player/experience.h"
#include "player/pending_work.h"
#include "player/player_type.h"

void switch_class(int c) {
    if (!class_info || c < 0 || c >= max_c_idx) return;
    player->pclass = byte(c);
    cp_ptr = &class_info[c];
}

void switch_subclass(int s) {
    if (!cp_ptr || s < 0 || s >= PLAYER_SPECS) return;
    player->pspec = byte(s);
    spec_ptr = &cp_ptr->spec[s];
}

namespace {

// The current subrace copied into the slot, whose own text offsets stay.
void keep_subrace_in_slot() {
    if (player->pracem == SUBRACE_SAVE || player->pracem >= max_rmp_idx) return;
    player_race_mod& slot = race_mod_info[SUBRACE_SAVE];
    const u32 title = slot.title, desc = slot.desc;
    slot = race_mod_info[player->pracem];
    slot.title = title;
    slot.desc = desc;
    subrace_title_set(SUBRACE_SAVE, subrace_title(player->pracem));
}

} // namespace

void switch_subrace(int r, bool keep) {
    if (!race_mod_info || r < 0 || r >= max_rmp_idx) return;
    if (keep && r == SUBRACE_SAVE) keep_subrace_in_slot();
    player->pracem = byte(r);
    race_mod_ptr = &race_mod_info[r];
}

const char* get_subrace_title(int r) {
    return subrace_title(r);
}

void set_subrace_title(int r, const char* text) {
    subrace_title_set(r, text);
}

void do_rebirth() {
    player_type& p = *player;
    int expfact = (race_ptr ? race_ptr->r_exp : 0) + (race_mod_ptr ? race_mod_ptr->r_exp : 0) +
                  (cp_ptr ? cp_ptr->c_exp : 0);
    p.expfact = u16(std::max(expfact, 0));
    int hitdie = (race_ptr ? race_ptr->r_mhp : 0) + (race_mod_ptr ? race_mod_ptr->r_mhp : 0) +
                 (cp_ptr ? cp_ptr->c_mhp : 0);
    // As at birth: a die of 0 (or a sum past a byte) would leave the hit-point rolls no window.
    p.hitdie = byte(std::clamp(hitdie, 1, 255));
    reroll_hp_table();
    check_experience();
    p.max_plv = p.lev;
    p.redraw |= PR_BASIC;
    p.update |= PU_BONUS;
    process_pending_flags();
    redraw_grid(p.py, p.px);
}
