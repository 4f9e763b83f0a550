// The pending-work dispatch: each word's bits tested in a fixed order, each cleared before its work runs.
#include "player/pending_work.h"

#include "cave/flow.h"
#include "cave/map_draw.h"
#include "cave/view.h"
#include "foundation/hooks.h"
#include "foundation/messages.h"
#include "foundation/screen_save.h"
#include "foundation/term.h"
#include "game/game_state.h"
#include "gamedata/name_lookups.h"
#include "gamedata/options.h"
#include "gamedata/player_info.h"
#include "interface/sidebar.h"
#include "interface/subwindows.h"
#include "interface/window_flags.h"
#include "monsters/monster_view.h"
#include "objects/pack.h"
#include "player/bonus_calc.h"
#include "player/body_parts.h"
#include "player/derived_pools.h"
#include "player/innate_powers.h"
#include "player/player_type.h"

// Clears the bit and says whether it was set.
static bool take_bit(u32& word, u32 bit) {
    if (!(word & bit)) return false;
    // The word is a reference to the player's own field, so a bit that the following work sets
    // again is kept and not wiped afterwards.
    word &= ~bit;
    return true;
}

// process_pending_flags does not call this, so notice work needs its own call. Combining comes
// first, so the reorder sees the merged stacks.
void process_notice_flags() {
    u32& n = player->notice;
    if (take_bit(n, PN_COMBINE)) combine_pack();
    if (take_bit(n, PN_REORDER)) reorder_pack();
}

// Powers are worked out before bonuses. PU_BONUS is cleared only after calc_powers, so a bonus
// request raised there is met by the calc_bonus that follows. A PU_POWERS raised by calc_bonus is
// picked up later in the same update pass.
static void bonus_work() {
    player->update &= ~PU_POWERS;
    calc_powers();
    player->update &= ~PU_BONUS;
    calc_bonus(false);
}

// The work that needs a running game and the map on screen.
static void view_work() {
    u32& u = player->update;
    if (take_bit(u, PU_UN_VIEW)) forget_view();
    if (take_bit(u, PU_VIEW)) update_view();
    if (take_bit(u, PU_FLOW)) update_flow();
    if (take_bit(u, PU_DISTANCE)) {
        // The pass with true takes the place of the plain one, so a waiting PU_MONSTERS is
        // dropped. One raised during that pass is still served by the next test.
        u &= ~PU_MONSTERS;
        update_all_monster_views(true);
    }
    if (take_bit(u, PU_MONSTERS)) update_all_monster_views(false);
    // take_bit runs before the option is tested, so with monster_lite off the request is discarded
    // and does not linger.
    if (take_bit(u, PU_MON_LITE) && monster_lite) update_monster_light();
}

void process_update_flags() {
    // calc_body can take items off and calc_bonus can change timed states; both may ask for this
    // dispatch again, and a nested run would count the bonuses twice.
    static bool updating = false;
    if (updating || !player->update) return;
    updating = true;
    u32& u = player->update;
    // The body comes first because it can take items off, and the bonuses must count what is still
    // worn.
    if (take_bit(u, PU_BODY)) calc_body();
    // Only tested here, not taken: bonus_work clears the bit itself at the right moment.
    if (u & PU_BONUS) bonus_work();
    if (take_bit(u, PU_TORCH)) calc_torch();
    if (take_bit(u, PU_HP)) calc_hp();
    if (take_bit(u, PU_SANITY)) calc_sanity();
    if (take_bit(u, PU_MANA)) calc_mana();
    if (take_bit(u, PU_SPELLS)) calc_spells();
    // Serves powers asked for without a bonus change, and those that the work above has asked for
    // again.
    if (take_bit(u, PU_POWERS)) calc_powers();
    // When the map cannot be shown, the view bits stay set and wait for a later call.
    if (character_ready && !screen_busy) view_work();
    // Every path after the flag is set must reach this line; an early return in between would
    // block all later updates.
    updating = false;
}

static void redraw_misc() {
    prt_field(get_player_race_name(player->prace, player->pracem), 1, 0);
    // The title is an offset into c_name, and 0 means there is none. Each missing piece leads to
    // an empty text.
    prt_field(spec_ptr && spec_ptr->title && c_name ? c_name + spec_ptr->title : "", 2, 0);
}

static void redraw_basic_fields() {
    u32& r = player->redraw;
    if (take_bit(r, PR_BASIC)) {
        // The frame stands for these single fields, so their bits are dropped to avoid drawing
        // them twice. They are dropped before it runs, so a bit it sets is still honoured below.
        r &= ~(PR_MISC | PR_TITLE | PR_STATS | PR_LEV | PR_EXP | PR_GOLD | PR_ARMOR | PR_HP | PR_MANA |
               PR_PIETY | PR_MH | PR_DEPTH | PR_HEALTH);
        prt_frame_basic();
    }
    if (take_bit(r, PR_MISC)) redraw_misc();
    if (take_bit(r, PR_TITLE)) prt_title();
    if (take_bit(r, PR_LEV)) prt_level();
    if (take_bit(r, PR_EXP)) prt_exp();
    if (take_bit(r, PR_STATS))
        for (int i = 0; i < STAT_COUNT; i++)
            prt_stat(i);
    if (take_bit(r, PR_ARMOR)) prt_ac();
    if (take_bit(r, PR_HP)) prt_hp();
    if (take_bit(r, PR_MANA)) prt_sp();
    if (take_bit(r, PR_PIETY)) prt_piety();
    if (take_bit(r, PR_MH)) prt_mh();
    if (take_bit(r, PR_GOLD)) prt_gold();
    if (take_bit(r, PR_DEPTH)) prt_depth();
    if (take_bit(r, PR_HEALTH)) prt_health();
}

static void redraw_extra_fields() {
    u32& r = player->redraw;
    if (take_bit(r, PR_EXTRA)) {
        // PR_DTRAP is not in this list, so it keeps its own redraw below even after the whole
        // frame.
        r &= ~(PR_CUT | PR_STUN | PR_HUNGER | PR_BLIND | PR_CONFUSED | PR_AFRAID | PR_POISONED | PR_STATE |
               PR_SPEED | PR_STUDY | PR_SANITY);
        prt_frame_extra();
    }
    if (take_bit(r, PR_CUT)) prt_cut();
    if (take_bit(r, PR_STUN)) prt_stun();
    if (take_bit(r, PR_HUNGER)) prt_hunger();
    if (take_bit(r, PR_BLIND)) prt_blind();
    if (take_bit(r, PR_CONFUSED)) prt_confused();
    if (take_bit(r, PR_AFRAID)) prt_afraid();
    if (take_bit(r, PR_POISONED)) prt_poisoned();
    if (take_bit(r, PR_DTRAP)) prt_dtrap();
    if (take_bit(r, PR_STATE)) prt_state();
    if (take_bit(r, PR_SPEED)) prt_speed();
    if (take_bit(r, PR_STUDY)) prt_skill_points();
    if (take_bit(r, PR_SANITY)) prt_sanity();
}

// A full-screen view (a menu, the sheet, the death screens) covers the map: its redraws wait until it is gone.
void process_redraw_flags() {
    u32& r = player->redraw;
    if (!r || !character_ready || screen_busy || full_screen_active) return;
    // Runs before the bits are tested, so redraw bits set by a hook are handled in this same pass.
    process_hooks(HOOK_REDRAW, "()");
    // The wipe must come before the map and fields, or it would erase what they had just drawn.
    if (take_bit(r, PR_WIPE)) {
        msg_print(nullptr);
        Term_clear();
    }
    if (take_bit(r, PR_MAP)) redraw_map();
    redraw_basic_fields();
    redraw_extra_fields();
}

// The union of the window flags of the sub-windows that exist.
static u32 shown_window_mask() {
    u32 mask = 0;
    for (int i = 0; i < WINDOW_FLAG_WINDOWS; i++)
        if (term_windows[i]) mask |= window_flag[i];
    return mask;
}

void process_window_flags() {
    u32& w = player->window;
    if (!w) return;
    // Requests for windows that are not open are thrown away here, so a window opened later needs
    // its bit set afresh.
    w &= shown_window_mask();
    if (take_bit(w, PW_INVEN)) refresh_inven_window();
    if (take_bit(w, PW_EQUIP)) refresh_equip_window();
    if (take_bit(w, PW_PLAYER)) refresh_player_window();
    if (take_bit(w, PW_M_LIST)) refresh_m_list_window();
    if (take_bit(w, PW_MESSAGE)) refresh_message_window();
    if (take_bit(w, PW_IRC)) refresh_irc_window();
    if (take_bit(w, PW_OVERHEAD)) refresh_overhead_window();
    if (take_bit(w, PW_MONSTER)) refresh_monster_window();
    if (take_bit(w, PW_OBJECT)) refresh_object_window();
}

void process_pending_flags() {
    // Updates go first so that redraw and window bits they raise are served in this call. An
    // update asked for by drawing waits for the next one.
    if (player->update) process_update_flags();
    if (player->redraw) process_redraw_flags();
    if (player->window) process_window_flags();
}
