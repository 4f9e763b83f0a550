// One level of play: preparing it, the game turns, and leaving it.
#include "game/run_level.h"

#include "cave/cave_grid.h"
#include "cave/cellular.h"
#include "cave/disturb.h"
#include "cave/features.h"
#include "cave/grid_tests.h"
#include "cave/level_quest.h"
#include "cave/level_state.h"
#include "cave/map_draw.h"
#include "cave/tracking.h"
#include "foundation/command_reader.h"
#include "foundation/hooks.h"
#include "foundation/messages.h"
#include "foundation/term.h"
#include "game/game_state.h"
#include "game/player_turn.h"
#include "game/world.h"
#include "gamedata/cave_info.h"
#include "cave/dungeon_flags.h"
#include "gamedata/game_modules.h"
#include "gamedata/init_tables.h"
#include "gamedata/level_desc.h"
#include "gamedata/options.h"
#include "interface/commands.h"
#include "interface/panel.h"
#include "interface/target.h"
#include "monsters/monster_list.h"
#include "monsters/monster_turn.h"
#include "game/turn_globals.h"
#include "objects/object_list.h"
#include "player/pending_work.h"
#include "player/player_type.h"

namespace {

constexpr int compact_margin = 32;
constexpr int compact_size = 64;

bool level_goes_on() {
    return game_in_progress && !player_dead;
}

// The death dungeon has no way out but death.
void remove_death_dungeon_stairs() {
    for (int y = 0; y < cur_hgt; y++)
        for (int x = 0; x < cur_wid; x++) {
            byte f = cave_grid[y][x].feat;
            if (f == FEAT_LESS || f == FEAT_MORE || f == FEAT_SHAFT_DOWN || f == FEAT_SHAFT_UP)
                cave_set_feat(y, x, FEAT_FLOOR);
        }
}

void prepare_level() {
    level_running = FALSE;
    player->leaving = FALSE;
    command_key = command_new = command_count = command_dir = 0;
    command_repeat = 0;
    target_who = 0;
    track_monster_health(0);
    monsters_shimmer = objects_shimmer = monsters_need_repair = TRUE;
    disturb(1, 0);

    if (player->max_plv < player->lev) player->max_plv = player->lev;
    if (max_dlv && max_dlv[current_dungeon_idx] < dun_level && !player->inside_quest)
        max_dlv[current_dungeon_idx] = dun_level;

    place_connected_stairs();

    panel_row_min = cur_hgt;
    panel_row_max = 0;
    panel_col_min = cur_wid;
    panel_col_max = 0;
    verify_panel();
    msg_print(nullptr);

    quiet_update = TRUE;
    player->window |= PW_INVEN | PW_EQUIP | PW_PLAYER | PW_MONSTER | PW_OVERHEAD;
    player->redraw |= PR_WIPE | PR_BASIC | PR_EXTRA | PR_MAP;
    player->update |= PU_BONUS | PU_BODY | PU_SANITY | PU_HP | PU_MANA | PU_SPELLS | PU_POWERS | PU_TORCH;
    process_update_flags();
    process_redraw_flags();
    process_window_flags();
    player->update |= PU_VIEW | PU_MON_LITE | PU_DISTANCE | PU_FLOW;
    process_update_flags();
    process_redraw_flags();
    quiet_update = FALSE;

    player->update |= PU_BONUS | PU_BODY | PU_HP | PU_MANA | PU_SPELLS | PU_POWERS;
    player->notice |= PN_COMBINE | PN_REORDER;
    run_pending_work();
    Term_refresh();
}

void compact_lists() {
    if (m_cnt + compact_margin > max_m_idx) compact_m_list(compact_size);
    if (m_cnt + compact_margin < m_max) compact_m_list(0);
    if (o_cnt + compact_margin > max_o_idx) compact_objects(compact_size);
    if (o_cnt + compact_margin < o_max) compact_objects(0);
}

// The pending work after a phase, with the cursor back on the player.
void after_phase() {
    run_pending_work();
    move_cursor_to_grid(player->py, player->px);
    if (fresh_after) Term_refresh();
}

// The player has climbed out of the dungeon or left it at the bottom: back to the surface, at the
// dungeon's entrance or exit when it has one. Only a level below the surface can be climbed out of: a
// character made in the town has the module's first dungeon as his current one, and a save and quit
// there keeps the town's place. A quest's own level lies outside every dungeon: leaving it (whatever
// depth its quest gave it) brings the player back where its entrance was, in the same dungeon state.
void leave_dungeon_bounds(bool quest_visit) {
    const dungeon_info_type& d = d_info[current_dungeon_idx];
    if (quest_visit) {
        left_by_recall = FALSE;
        return;
    }
    if (dun_level < d.mindepth && old_dun_level > 0 && !left_by_recall) {
        dun_level = 0;
        if (d.ix > -1) {
            player->wilderness_x = d.ix;
            player->wilderness_y = d.iy;
        }
        current_dungeon_idx = 0;
    } else if (dun_level > d.maxdepth) {
        dun_level = 0;
        if (d.ox > -1) {
            player->wilderness_x = d.ox;
            player->wilderness_y = d.oy;
        }
        current_dungeon_idx = 0;
    }
    left_by_recall = FALSE;
}

void game_turns() {
    for (;;) {
        compact_lists();

        process_player();
        after_phase();
        if (!level_goes_on()) break;

        total_pets = total_pet_levels = 0;
        run_all_monster_turns();
        after_phase();
        if (!level_goes_on()) break;

        process_world();
        process_hooks(HOOK_END_TURN, "(d)", get_level_quest(dun_level));
        if ((level_flags1 & DF1_EVOLVE) && dun_level && turn % 10 == 0) evolve_level(true);
        after_phase();
        if (!level_goes_on() || player->leaving) break;

        turn++;
    }
}

} // namespace

// The connected staircase or shaft the stair commands asked for, under the player, on the levels
// whose generator does not place it itself.
void place_connected_stairs() {
    if (get_level_quest(dun_level) && !player->astral) connect_down_stair = connect_down_shaft = FALSE;
    if (dun_level == 0 || !dungeon_stair || !(level_flags2 & DF2_NO_STAIR))
        connect_up_stair = connect_down_stair = connect_up_shaft = connect_down_shaft = FALSE;
    bool any = connect_up_stair || connect_down_stair || connect_up_shaft || connect_down_shaft;
    int y = player->py, x = player->px;
    if (any && !get_fbranch() && grid_is_destructible(y, x)) {
        bool flat = (level_flags1 & DF1_FLAT) != 0;
        int feat;
        if (connect_down_stair) feat = flat ? FEAT_WAY_MORE : FEAT_MORE;
        else if (connect_down_shaft) feat = flat ? FEAT_WAY_MORE : FEAT_SHAFT_DOWN;
        else if (connect_up_shaft) feat = flat ? FEAT_WAY_LESS : FEAT_SHAFT_UP;
        else feat = flat ? FEAT_WAY_LESS : FEAT_LESS;
        delete_object(y, x);
        cave_set_feat(y, x, feat);
    }
    connect_up_stair = connect_down_stair = connect_up_shaft = connect_down_shaft = FALSE;
}

void run_pending_work() {
    if (player->notice) process_notice_flags();
    process_pending_flags();
}

void run_level() {
    prepare_level();
    const bool quest_visit = player->inside_quest != 0;
    if (dun_level > 0) do_cmd_feeling();
    if (level_goes_on()) {
        monster_level = object_level = dun_level;
        level_running = TRUE;
        if (current_dungeon_idx == DUNGEON_DEATH) {
            remove_death_dungeon_stairs();
            monster_level = 127;
            object_level = 0;
        }
        game_turns();
    }
    leave_dungeon_bounds(quest_visit);
}
