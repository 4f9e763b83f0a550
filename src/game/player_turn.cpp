// The player's phase: energy, resting, the abort check, the action loop and the redraws after an action.

#include "cave/cave_grid.h"
#include "cave/disturb.h"
#include "cave/level_state.h"
#include "cave/area_mapping.h"
#include "cave/map_draw.h"
#include "cave/wilderness.h"
#include "foundation/command_reader.h"
#include "foundation/inkey.h"
#include "foundation/messages.h"
#include "foundation/prompts.h"
#include "foundation/screen_text.h"
#include "foundation/term.h"
#include "game/command_dispatch.h"
#include "game/energy_table.h"
#include "game/game_state.h"
#include "game/player_turn.h"
#include "player/running.h"
#include "game/run_level.h"
#include "cave/features.h"
#include "gamedata/cave_info.h"
#include "cave/dungeon_flags.h"
#include "gamedata/monster_info.h"
#include "gamedata/object_info.h"
#include "gamedata/options.h"
#include "interface/panel.h"
#include "monsters/monster_flags.h"
#include "monsters/monster_list.h"
#include "monsters/monster_view.h"
#include "monsters/monster_ego.h"
#include "objects/inventory.h"
#include "objects/object_desc.h"
#include "objects/object_flags.h"
#include "objects/object_list.h"
#include "objects/object_make.h"
#include "objects/flavors.h"
#include "player/pending_work.h"
#include "player/movement.h"
#include "player/player_type.h"

// Gives the player energy and turns it into actions. process_player first sees whether a rest is
// over or a key cancels what is going on, then loops: pending work, a pack that is too full,
// one_action, and spend_energy when the action cost something. one_action picks what to do from
// resting, running and command_repeat, and reads a new command only when none of them is active.
// It reports its cost in energy_use, which the rest of the loop relies on.
s16 command_repeat = 0;
s16 resting = 0;

namespace {

constexpr int action_energy = 100;
constexpr int stun_knocked_out = 100;

// Tells whether nothing that rest could mend is left. Hit points or mana that are being drained do
// not count, since waiting for them to fill might never end. The object carried in INVEN_CARRY
// holds the rest up while its pval2 is below its pval3, and so does any lowered-stat counter that
// is not zero.
bool rest_as_needed_done() {
    const player_type& p = *player;
    if (p.chp != p.mhp && !p.drain_life) return false;
    if (p.csp != p.msp && !p.drain_mana) return false;
    const object_type& symbiote = p.inventory_real[INVEN_CARRY];
    if (symbiote.k_idx && symbiote.pval2 < symbiote.pval3) return false;
    if (p.blind || p.confused || p.afraid || p.poisoned || p.stun || p.cut || p.slow || p.paralyzed || p.image ||
        p.word_recall || p.immov_cntr)
        return false;
    for (s16 cnt : p.stat_cnt)
        if (cnt) return false;
    return true;
}

// REST_UNTIL_DONE looks at hit points and mana alone, while REST_AS_NEEDED uses the full list
// above. Both end through disturb; a counted rest is not handled here, as one_action counts it
// down.
void check_rest_done() {
    if (resting == REST_UNTIL_DONE) {
        if (player->chp == player->mhp && player->csp >= player->msp) disturb(0, 0);
    } else if (resting == REST_AS_NEEDED) {
        if (rest_as_needed_done()) disturb(0, 0);
        player->redraw |= PR_STATE;
    }
}

// A key waiting while the player runs, repeats or rests (polled on every 16th counted rest turn)
// cancels it.
void check_abort() {
    if (avoid_abort) return;
    // A counted rest is polled when the low four bits are zero: at 48 and 32 turns left, but not
    // from 47 to 33. This saves asking the keyboard on every turn.
    if (!running && !command_repeat && !(resting && (resting & 0x0F) == 0)) return;
    // With inkey_scan set, inkey returns at once when no key is waiting; without it the game would
    // stop here until one was pressed.
    inkey_scan = TRUE;
    if (inkey()) {
        // The remaining typed keys are dropped so that they are not taken as commands after the
        // cancellation.
        flush();
        disturb(0, 0);
        msg_print("Cancelled.");
    }
}

// INVEN_PACK is the slot just past the ordinary pack, so an object in it means one too many. The
// name is built and the object dropped while the slot still holds it; only then is the slot
// emptied, and the pending work is run so that the coming action sees an up-to-date pack.
void drop_overflow() {
    object_type* o_ptr = &player->inventory_real[INVEN_PACK];
    if (!o_ptr->k_idx) return;
    disturb(0, 0);
    msg_print("Your pack overflows!");
    char name[OBJECT_NAME_SIZE];
    object_desc_buf(name, o_ptr, TRUE, 3);
    msg_printf("You drop %s (%c).", name, index_to_label(INVEN_PACK));
    drop_near(o_ptr, -1, player->py, player->px);
    inven_item_increase(INVEN_PACK, -255);
    inven_item_describe(INVEN_PACK);
    inven_item_optimize(INVEN_PACK);
    run_pending_work();
}

// Cost starts at 0, so a command that takes no time leaves the energy untouched and process_player
// asks for another. The order of the branches matters: a paralysed or knocked-out character loses
// a full action before resting, running or repeating is considered.
void one_action() {
    energy_use = 0;
    if (player->paralyzed || player->stun >= stun_knocked_out) {
        energy_use = action_energy;
    } else if (resting) {
        // Only a positive count goes down. The negative resting modes stay as they are until
        // check_rest_done ends them.
        if (resting > 0) {
            resting--;
            player->redraw |= PR_STATE;
        }
        player->rested_flag = TRUE;
        energy_use = action_energy;
    } else if (running) {
        run_step(0);
    } else if (command_repeat) {
        // Counted down before the command runs, so the command sees the repetitions that remain
        // after it. No command is read here: the previous one is carried out again.
        command_repeat--;
        player->redraw |= PR_STATE;
        process_redraw_flags();
        message_shown = FALSE;
        prt("", 0, 0);
        process_command();
        player->rested_flag = TRUE;
    } else {
        move_cursor_to_grid(player->py, player->px);
        read_command();
        process_command();
    }
}

void shimmer_monsters() {
    // The flag is cleared and set again only if a shimmering monster is found, so later sweeps are
    // skipped when none is left.
    monsters_shimmer = FALSE;
    for (int i = 1; i < m_max; i++) {
        const monster_type& m = m_list[i];
        if (!m.r_idx) continue;
        if (!(race_info_idx(m.r_idx, m.ego)->flags1 & RF1_ATTR_MULTI)) continue;
        monsters_shimmer = TRUE;
        redraw_grid(m.fy, m.fx);
    }
}

void shimmer_objects() {
    objects_shimmer = FALSE;
    for (int i = 1; i < o_max; i++) {
        const object_type& o = o_list[i];
        // Objects held by a monster do not lie on the map, so there is no grid of theirs to
        // redraw.
        if (!o.k_idx || o.held_m_idx) continue;
        if (!(k_info[o.k_idx].flags5 & TR5_ATTR_MULTI)) continue;
        objects_shimmer = TRUE;
        redraw_grid(o.iy, o.ix);
    }
}

void shimmer_features() {
    // Walks the part of the level in view, clipped to the level's size. Unlike monsters and
    // objects there is no flag to skip the walk, which is why it is left out while resting or
    // running.
    for (int y = panel_row_min; y <= panel_row_max && y < cur_hgt; y++)
        for (int x = panel_col_min; x <= panel_col_max && x < cur_wid; x++) {
            const cave_type& c = cave_grid[y][x];
            // What is drawn counts, not what is there: the grid's own disguise comes first, then
            // the one given by its feature.
            int feat = c.mimic ? c.mimic : f_info[c.feat].mimic;
            if (f_info[feat].flags1 & FF1_ATTR_MULTI) redraw_grid(y, x);
        }
}

// Marks left by detection: shown monsters lose the show mark on one pass and the mark itself on the next.
void repair_monsters() {
    monsters_need_repair = FALSE;
    for (int i = 1; i < m_max; i++) {
        monster_type& m = m_list[i];
        if (!m.r_idx) continue;
        // Cleared for every living monster, marked or not, before unmarked ones are skipped.
        m.mflag &= ~u32(MFLAG_NICE);
        if (!(m.mflag & MFLAG_MARK)) continue;
        if (m.mflag & MFLAG_SHOW) {
            m.mflag &= ~u32(MFLAG_SHOW);
            monsters_need_repair = TRUE;
        } else {
            m.mflag &= ~u32(MFLAG_MARK);
            // Visibility is dropped first so that update_monster_view decides it afresh; a monster
            // seen only through detection then disappears from the map.
            m.ml = FALSE;
            update_monster_view(i, false);
            redraw_grid(m.fy, m.fx);
        }
    }
}

// Shimmering is decoration and depends on the options and on graphics being off. The repair of
// detection marks is not, so it runs whatever the options say.
void sweeps_after_action() {
    bool others = !avoid_other && !graphics_on;
    if (others && monsters_shimmer) shimmer_monsters();
    if (others && !avoid_shimmer && objects_shimmer) shimmer_objects();
    if (others && !avoid_shimmer && !resting && !running) shimmer_features();
    if (monsters_need_repair) repair_monsters();
}

void spend_energy() {
    player->energy -= energy_use;
    // A hallucinating character sees the map change, so all of it is redrawn after each action
    // that costs energy.
    if (player->image) player->redraw |= PR_MAP;
    sweeps_after_action();
    // On levels with the FORGET flag the map is wiped after each such action, so the player cannot
    // keep a record of it.
    if (dun_level && (level_flags1 & DF1_FORGET)) wiz_dark();
}

} // namespace

void process_player() {
    player->energy += player_energy_gain(player->pspeed);
    // With 95 energy and a gain of 10 the player has 105 and may act; an action costing 100 leaves
    // 5, which carries over to the next call.
    if (player->energy < action_energy) return;

    check_rest_done();
    check_abort();

    // Tested again after every action, because a command can kill the character, leave the level
    // or end the game while energy remains.
    while (player->energy >= action_energy && game_in_progress && !player_dead && !player->leaving) {
        run_pending_work();
        // Walking on the surface marks the current wilderness cell as known. The position is
        // checked against the map's size before it is used as an index.
        if (dun_level == 0 && !player->wild_mode && wild_map && player->wilderness_y >= 0 &&
            player->wilderness_y < max_wild_y && player->wilderness_x >= 0 && player->wilderness_x < max_wild_x)
            wild_map[player->wilderness_y][player->wilderness_x].known = TRUE;
        move_cursor_to_grid(player->py, player->px);
        if (fresh_before) Term_refresh();

        drop_overflow();
        if (!command_new) item_list_shown = FALSE;

        one_action();
        if (energy_use) spend_energy();
    }
}

// The flag is set only after a yes, and a nonzero noscore skips the question, so it is asked once
// per game at most after it has been accepted.
bool verify_wizard_mode() {
    if (noscore || player->chp < 0) return true;
    msg_print("Wizard mode is for debugging and experimenting.");
    msg_print("The game will not be scored if you enter wizard mode.");
    msg_print(nullptr);
    if (!get_check("Are you sure you want to enter wizard mode? ")) return false;
    noscore |= NOSCORE_WIZARD;
    return true;
}

bool verify_debug_commands() {
    // Any earlier reason for being unscored is enough here, so a player who has accepted wizard
    // mode is not asked again.
    if (noscore || wizard) return true;
    msg_print("The debug commands are for debugging and experimenting.");
    msg_print("The game will not be scored if you use debug commands.");
    msg_print(nullptr);
    if (!get_check("Are you sure you want to use debug commands? ")) return false;
    noscore |= NOSCORE_DEBUG;
    return true;
}
