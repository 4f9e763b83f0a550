// Gods and piety.
#include "player/gods.h"

#include <algorithm>

#include "foundation/format.h"
#include "foundation/hooks.h"
#include "foundation/inkey.h"
#include "foundation/messages.h"
#include "foundation/screen_save.h"
#include "foundation/screen_text.h"
#include "game/game_state.h"
#include "gamedata/skill_info.h"
#include "gamedata/startup_tables.h"
#include "player/derived_helpers.h"
#include "player/pending_work.h"
#include "player/player_type.h"
#include "player/race_flags.h"
#include "player/skills.h"

int wisdom_scale(int max) {
    return int(s64(max) * player->stat_ind[A_WIS] / STAT_INDEX_MAX);
}

void follow_god(int god, bool silent) {
    if (get_skill(SKILL_ANTIMAGIC)) {
        msg_print("Don't be silly, you don't believe in gods.");
        return;
    }
    if (process_hooks(HOOK_FOLLOW_GOD, "(d,s)", god, "ask")) return;
    if (player->pgod) return;
    player->pgod = byte(god);
    if (god == GOD_MELKOR) {
        if (s_info && SKILL_UDUN < max_s_idx) s_info[SKILL_UDUN].hidden = 0;
        if (!silent) msg_print("You feel the dark powers of Melkor in you.  You can now use the Udun skill.");
    }
    process_hooks(HOOK_FOLLOW_GOD, "(d,s)", god, "done");
}

void abandon_god(int god) {
    if (god != GOD_ALL && god != player->pgod) return;
    player->pgod = 0;
    set_grace(0);
}

void set_grace(s32 value) {
    player->grace = std::clamp<s32>(value, -GRACE_LIMIT, GRACE_LIMIT);
    player->redraw |= PR_PIETY;
}

// Summed in 64 bits: a sum past either limit ends at that limit, which is what a gain or loss that
// overflowed must give.
void inc_piety(int god, s32 amount) {
    if (god != GOD_ALL && god != player->pgod) return;
    set_grace(s32(std::clamp<s64>(s64(player->grace) + amount, -GRACE_LIMIT, GRACE_LIMIT)));
}

bool worships_eru() {
    return player->pgod == GOD_ERU;
}

s32 starting_piety() {
    if (player_has_pr1(PR1_NO_GOD)) return 0;
    return player_has_pr1(PR1_GOD_FRIEND) ? 200 : 100;
}

bool show_god_info() {
    if (!player->pgod || player->pgod >= max_gods || !deity_info) {
        msg_print("You don't worship anyone.");
        msg_print(nullptr);
        return false;
    }
    const deity_type& d = deity_info[player->pgod];
    msg_print(nullptr);
    screen_busy = true;
    screen_save();
    char line[DEITY_DESC_SIZE + 20];
    format_into(line, sizeof(line), "You worship %s. ", d.name);
    text_out(line);
    for (int i = 0; i < DEITY_DESC_LINES && d.desc[i][0]; i++)
        text_out(d.desc[i]);
    text_out("\n");
    inkey();
    screen_load();
    screen_busy = false;
    return true;
}
