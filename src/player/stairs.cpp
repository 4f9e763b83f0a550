// Going up and down: staircases, shafts, ways, quest entrances and exits, the trap door, travel
// between levels, and staircases into another dungeon type.
#include <algorithm>
#include <cstdlib>

#include "cave/cave_grid.h"
#include "cave/dungeon_flags.h"
#include "cave/features.h"
#include "cave/level_quest.h"
#include "cave/level_state.h"
#include "cave/trap_place.h"
#include "foundation/hooks.h"
#include "foundation/inkey.h"
#include "foundation/messages.h"
#include "foundation/prompts.h"
#include "foundation/random.h"
#include "foundation/screen_text.h"
#include "game/game_state.h"
#include "game/quest_entrance.h"
#include "game/world_steps.h"
#include "gamedata/cave_info.h"
#include "gamedata/level_desc.h"
#include "gamedata/options.h"
#include "interface/commands.h"
#include "player/commands.h"
#include "player/player_type.h"
#include "player/void_gates.h"

namespace {

// How the player leaves: one level, several (a shaft), by travel between levels, or through a trap door.
enum class stair_way { none, one, several, travel, jump };

cave_type& grid_here() {
    return cave_grid[player->py][player->px];
}

const dungeon_info_type* dungeon_type(int idx) {
    if (!d_info || idx < 0 || idx >= max_d_idx) return nullptr;
    return &d_info[idx];
}

int current_mindepth() {
    const dungeon_info_type* d = dungeon_type(current_dungeon_idx);
    return d ? d->mindepth : 0;
}

int current_maxdepth() {
    const dungeon_info_type* d = dungeon_type(current_dungeon_idx);
    return d ? d->maxdepth : 127;
}

bool really_leave() {
    return dun_level == 0 || !confirm_stairs || get_check("Really leave the level? ");
}

bool ask_to_leave_unique_level() {
    if (!(level_flags2 & DF2_ASK_LEAVE)) return true;
    prt("Leave this unique level forever (y/n) ? ", 0, 0);
    flush();
    char key = inkey();
    prt("", 0, 0);
    return key == 'y';
}

// Travel between levels lets the player leave from any grid of a level that is not flat, outside quests.
bool may_travel() {
    return !(level_flags1 & DF1_FLAT) && player->prob_travel && !player->inside_quest;
}

// The travel's own limits: none at the dungeon's end (stop quietly), none on a level that forbids it.
stair_way travel_from_here(int end_depth) {
    if (dun_level == end_depth) return stair_way::none;
    if (level_flags2 & DF2_NO_EASY_MOVE) {
        msg_print("Some powerful force prevents you from teleporting.");
        return stair_way::none;
    }
    return really_leave() ? stair_way::travel : stair_way::none;
}

stair_way way_up(int feat) {
    if (feat == FEAT_LESS || feat == FEAT_WAY_LESS) return really_leave() ? stair_way::one : stair_way::none;
    if (feat == FEAT_SHAFT_UP) {
        if (dun_level <= 1) return stair_way::one;
        return really_leave() ? stair_way::several : stair_way::none;
    }
    if (may_travel()) return travel_from_here(current_mindepth());
    msg_print("I see no up staircase here.");
    return stair_way::none;
}

stair_way way_down(int feat, bool trap_door) {
    if (feat == FEAT_SHAFT_DOWN) {
        if (dun_level == 0) return stair_way::one;
        return really_leave() ? stair_way::several : stair_way::none;
    }
    if (feat == FEAT_MORE || feat == FEAT_WAY_MORE) {
        if (player->prob_travel && dun_level == current_maxdepth()) return stair_way::none;
        return really_leave() ? stair_way::one : stair_way::none;
    }
    if (may_travel()) return travel_from_here(current_maxdepth());
    if (trap_door) return stair_way::jump;
    msg_print("I see no down staircase here.");
    return stair_way::none;
}

// A staircase that names a dungeon type leads into it: at its bottom when the player stands at its exit
// (and not also at its entry), else at its top. FALSE (the level kept) when the type is refused.
bool enter_dungeon_type(int type, s16 old_level) {
    const dungeon_info_type* d = dungeon_type(type);
    if (!d) return true;
    if (player->lev < d->min_plev) {
        msg_print("You don't feel yourself experienced enough to go there...");
        dun_level = old_level;
        return false;
    }
    if (process_hooks(HOOK_ENTER_DUNGEON, "(d)", type)) {
        dun_level = old_level;
        return false;
    }
    current_dungeon_idx = s16(type);
    bool at_exit = player->wilderness_x == d->ox && player->wilderness_y == d->oy;
    bool at_entry = player->wilderness_x == d->ix && player->wilderness_y == d->iy;
    dun_level = at_exit && !at_entry ? d->maxdepth : d->mindepth;
    msg_printf("You go into %s", d_text + d->text);
    return true;
}

void leave_quest_level() {
    leaving_quest = player->inside_quest;
    player->inside_quest = grid_here().special;
    dun_level = 0;
    // The entrance kept the grid the quest was entered from as the place to come back to; forgetting
    // it sent the player to the town's arrival point, far from the quest's hut.
    player->leaving = TRUE;
}

void descend_several() {
    int n = 2 + rand_div_int(3);
    for (int i = 0; i < n - 1; i++) {
        dun_level++;
        if (get_level_quest(dun_level + n - 1) || dun_level >= current_maxdepth()) break;
    }
}

} // namespace

void do_cmd_go_up() {
    if (!ask_to_leave_unique_level()) return;
    if (process_hooks(HOOK_STAIR, "(s)", "up")) return;
    int feat = grid_here().feat;
    if (feat == FEAT_QUEST_EXIT) {
        leave_quest_level();
        return;
    }
    stair_way way = way_up(feat);
    if (way == stair_way::none) return;

    energy_use = 0;
    msg_print(feat == FEAT_WAY_LESS ? "You enter the previous area." : "You enter a maze of up staircases.");
    if (autosave_l) world_autosave();
    if (player->inside_quest) {
        dun_level = 1;
        leaving_quest = player->inside_quest;
        player->inside_quest = grid_here().special;
    }
    if (way == stair_way::several)
        connect_down_shaft = TRUE;
    else
        connect_down_stair = TRUE;
    int special = grid_here().special;
    int branch = special != current_dungeon_idx && dungeon_type(special) ? special : 0;
    // The dungeon type's level file says where a staircase out of it arrives; read it before leaving.
    int parent_level = way != stair_way::travel && branch ? get_flevel() : 0;
    if (way == stair_way::several)
        dun_level = s16(std::max(0, dun_level - (2 + rand_div_int(3))));
    else
        dun_level--;
    if (way != stair_way::travel && branch) {
        dun_level = s16(parent_level + dungeon_type(branch)->mindepth);
        current_dungeon_idx = s16(branch);
    }
    player->leaving = TRUE;
}

void do_cmd_go_down() {
    if (void_gate_step()) return;
    if (player->astral && dun_level == 98) return;
    bool trap_door = grid_here().t_idx == TRAP_OF_TRAP_DOOR;
    if (!ask_to_leave_unique_level()) return;
    if (process_hooks(HOOK_STAIR, "(s)", "down")) return;
    int feat = grid_here().feat;
    if (feat == FEAT_QUEST_ENTER) {
        enter_quest();
        return;
    }
    stair_way way = way_down(feat, trap_door);
    if (way == stair_way::none) return;

    int branch = grid_here().special;
    s16 old_level = dun_level;
    if (dun_level == 0) {
        player->oldpy = player->py;
        player->oldpx = player->px;
    }
    energy_use = 0;
    if (way == stair_way::jump)
        msg_print("You deliberately jump through the trap door.");
    else
        msg_print(feat == FEAT_WAY_MORE ? "You enter the next area."
                                        : "You enter a maze of down staircases.");
    if (autosave_l) world_autosave();
    if (way == stair_way::several)
        descend_several();
    else
        dun_level++;
    if (way != stair_way::travel && way != stair_way::jump && branch &&
        !enter_dungeon_type(branch, old_level))
        return;
    player->leaving = TRUE;
    if (way == stair_way::several)
        connect_up_shaft = TRUE;
    else if (way != stair_way::jump)
        connect_up_stair = TRUE;
}
