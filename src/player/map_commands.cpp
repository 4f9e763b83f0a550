// The map commands: stairs, doors, tunnels, searching and resting.
#include "player/map_commands.h"

#include <cstdlib>

#include "cave/cave_grid.h"
#include "cave/disturb.h"
#include "cave/features.h"
#include "cave/level_state.h"
#include "cave/map_draw.h"
#include "foundation/command_reader.h"
#include "foundation/hooks.h"
#include "foundation/inkey.h"
#include "foundation/line_editor.h"
#include "foundation/messages.h"
#include "foundation/prompts.h"
#include "foundation/random.h"
#include "foundation/screen_text.h"
#include "foundation/term.h"
#include "game/game_state.h"
#include "game/player_turn.h"
#include "gamedata/cave_info.h"
#include "cave/dungeon_flags.h"
#include "gamedata/options.h"
#include "interface/commands.h"
#include "interface/target.h"
#include "objects/object_flags.h"
#include "objects/inventory.h"
#include "objects/object_make.h"
#include "player/commands.h"
#include "player/melee.h"
#include "player/movement.h"
#include "player/pending_work.h"
#include "player/player_exp.h"
#include "player/player_type.h"

namespace {

constexpr int door_sound = 22;
constexpr int close_sound = 23;
constexpr int dig_sound = 21;

cave_type& grid_here() {
    return cave_grid[player->py][player->px];
}

bool is_door(int feat) {
    return feat >= FEAT_DOOR_HEAD && feat <= FEAT_DOOR_TAIL;
}

void take_repeat_count() {
    if (command_count) {
        command_repeat = s16(command_count - 1);
        player->redraw |= PR_STATE;
        command_count = 0;
    }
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

void stair_autosave() {
    if (!autosave_l) return;
    autosave_in_progress = TRUE;
    msg_print("Autosaving the game...");
    do_cmd_save_game();
    autosave_in_progress = FALSE;
}

void door_opens(int y, int x) {
    cave_set_feat(y, x, FEAT_OPEN);
    player->update |= PU_VIEW | PU_MON_LITE | PU_MONSTERS;
    play_sound(door_sound);
}

// The lock-picking skill against a lock of the given strength; TRUE when picked.
bool pick_lock(int strength) {
    int i = player->skill_dis;
    if (player->blind || player->confused || player->image) i /= 10;
    int j = i - strength;
    return rand_div_int(100) < (j > 2 ? j : 2);
}

bool direction_target(int* y, int* x, int* dir) {
    if (!get_rep_dir(dir)) return false;
    *y = player->py + ddy[*dir];
    *x = player->px + ddx[*dir];
    return true;
}

} // namespace

bool open_door_at(int y, int x) {
    int feat = cave_grid[y][x].feat;
    if (!is_door(feat)) return false;
    energy_use = 100;
    if (feat >= FEAT_DOOR_HEAD + 8) {
        msg_print("The door appears to be stuck.");
    } else if (feat == FEAT_DOOR_HEAD) {
        door_opens(y, x);
    } else if (pick_lock(4 * (feat - FEAT_DOOR_HEAD))) {
        msg_print("You have picked the lock.");
        door_opens(y, x);
        gain_exp(1);
        process_hooks(HOOK_OPEN, "(d)", 0);
    } else {
        if (flush_failure) flush();
        msg_print("You failed to pick the lock.");
    }
    return true;
}

void do_cmd_open() {
    take_repeat_count();
    int y, x, dir;
    if (!direction_target(&y, &x, &dir)) return;
    int feat = cave_grid[y][x].feat;
    if (!is_door(feat)) {
        msg_print("You see nothing there to open.");
        return;
    }
    if (cave_grid[y][x].m_idx) {
        energy_use = 100;
        melee_attack_grid(y, x, -1);
        return;
    }
    bool more = false;
    if (feat >= FEAT_DOOR_HEAD + 8) {
        energy_use = 100;
        msg_print("The door appears to be stuck.");
    } else if (feat == FEAT_DOOR_HEAD) {
        energy_use = 100;
        door_opens(y, x);
    } else {
        open_door_at(y, x);
        more = cave_grid[y][x].feat != FEAT_OPEN;
    }
    process_hooks(HOOK_OPEN, "(d)", 0);
    if (!more) disturb(0, 0);
}

void do_cmd_close() {
    take_repeat_count();
    int y, x, dir;
    if (!direction_target(&y, &x, &dir)) return;
    int feat = cave_grid[y][x].feat;
    if (feat != FEAT_OPEN && feat != FEAT_BROKEN) {
        msg_print("You see nothing there to close.");
        return;
    }
    if (cave_grid[y][x].m_idx) {
        energy_use = 100;
        melee_attack_grid(y, x, -1);
        return;
    }
    energy_use = 100;
    if (feat == FEAT_BROKEN) {
        msg_print("The door appears to be broken.");
        return;
    }
    cave_set_feat(y, x, FEAT_DOOR_HEAD);
    player->update |= PU_VIEW | PU_MON_LITE | PU_MONSTERS;
    play_sound(close_sound);
}

void do_cmd_go_up() {
    if (!ask_to_leave_unique_level()) return;
    if (process_hooks(HOOK_STAIR, "(s)", "up")) return;
    int feat = grid_here().feat;
    bool several = false;
    if (feat == FEAT_LESS || feat == FEAT_WAY_LESS) {
        if (!really_leave()) return;
    } else if (feat == FEAT_SHAFT_UP) {
        if (dun_level > 1 && !really_leave()) return;
        several = dun_level > 1;
    } else if (feat == FEAT_QUEST_EXIT) {
        leaving_quest = player->inside_quest;
        player->inside_quest = grid_here().special;
        dun_level = 0;
        player->oldpy = player->oldpx = 0;
        player->leaving = TRUE;
        return;
    } else {
        msg_print("I see no up staircase here.");
        return;
    }
    energy_use = 0;
    msg_print(feat == FEAT_WAY_LESS ? "You enter the previous area." : "You enter a maze of up staircases.");
    stair_autosave();
    if (player->inside_quest) {
        dun_level = 1;
        leaving_quest = player->inside_quest;
        player->inside_quest = grid_here().special;
    }
    if (several) connect_down_shaft = TRUE;
    else connect_down_stair = TRUE;
    if (several) {
        int to = dun_level - (2 + rand_div_int(3));
        dun_level = s16(to < 0 ? 0 : to);
    } else {
        dun_level--;
    }
    player->leaving = TRUE;
}

namespace {
// A staircase that names a dungeon type leads into it: at its bottom when the player stands at its exit
// (and not also at its entry), else at its top. FALSE (the level kept) when the type is refused.
bool enter_dungeon_type(int type, s16 old_level) {
    if (!d_info || type < 0 || type >= max_d_idx) return true;
    const dungeon_info_type& d = d_info[type];
    if (player->lev < d.min_plev) {
        msg_print("You don't feel yourself experienced enough to go there...");
        dun_level = old_level;
        return false;
    }
    if (process_hooks(HOOK_ENTER_DUNGEON, "(d)", type)) {
        dun_level = old_level;
        return false;
    }
    current_dungeon_idx = s16(type);
    bool at_exit = player->wilderness_x == d.ox && player->wilderness_y == d.oy;
    bool at_entry = player->wilderness_x == d.ix && player->wilderness_y == d.iy;
    dun_level = at_exit && !at_entry ? d.maxdepth : d.mindepth;
    msg_printf("You go into %s", d_text + d.text);
    return true;
}
} // namespace

void do_cmd_go_down() {
    if (!ask_to_leave_unique_level()) return;
    if (process_hooks(HOOK_STAIR, "(s)", "down")) return;
    if (player->astral && dun_level == 98) return;
    int feat = grid_here().feat;
    int entered = grid_here().special;
    s16 old_level = dun_level;
    bool several = false;
    if (feat == FEAT_SHAFT_DOWN) {
        if (dun_level > 0 && !really_leave()) return;
        several = dun_level > 0;
    } else if (feat == FEAT_MORE || feat == FEAT_WAY_MORE) {
        if (!really_leave()) return;
    } else {
        msg_print("I see no down staircase here.");
        return;
    }
    if (dun_level == 0) {
        player->oldpy = player->py;
        player->oldpx = player->px;
    }
    energy_use = 0;
    msg_print(feat == FEAT_WAY_MORE ? "You enter the next area." : "You enter a maze of down staircases.");
    stair_autosave();
    if (several) {
        int n = 2 + rand_div_int(3);
        for (int i = 0; i < n - 1; i++) {
            dun_level++;
            if (d_info && dun_level >= d_info[current_dungeon_idx].maxdepth) break;
        }
    } else {
        dun_level++;
    }
    if (entered && !enter_dungeon_type(entered, old_level)) return;
    player->leaving = TRUE;
    if (several) connect_up_shaft = TRUE;
    else connect_up_stair = TRUE;
}

void do_cmd_search_once() {
    take_repeat_count();
    energy_use = 100;
    search_grids();
}

void do_cmd_toggle_search() {
    player->searching = !player->searching;
    player->update |= PU_BONUS;
    player->redraw |= PR_STATE;
    if (player->searching) player->redraw |= PR_SPEED;
}

void do_cmd_rest() {
    if (grid_here().feat == FEAT_BETWEEN) {
        flush();
        msg_printf("Resting on a %s is too dangerous!", f_name + f_info[FEAT_BETWEEN].name);
        return;
    }
    if (player->necro_flags & NECRO_UNDEAD) {
        flush();
        msg_print("Resting is impossible while undead!");
        return;
    }
    int count = command_count;
    if (count <= 0) {
        char answer[5] = "&";
        if (!get_string("Rest (0-9999, '*' for HP/SP, '&' as needed): ", answer, 4)) return;
        if (answer[0] == '&') count = REST_AS_NEEDED;
        else if (answer[0] == '*') count = REST_UNTIL_DONE;
        else if ((count = std::atoi(answer)) <= 0) return;
    }
    if (count > 9999) count = 9999;
    energy_use = 100;
    resting = s16(count);
    player->searching = FALSE;
    player->update |= PU_BONUS;
    player->redraw |= PR_STATE;
    process_pending_flags();
    Term_refresh();
}

bool tunnel_at(int y, int x, int) {
    cave_type& c = cave_grid[y][x];
    int feat = c.feat;
    const object_type& tool = player->inventory_real[INVEN_TOOL];
    bool sand = feat == FEAT_SANDWALL;
    if (!sand && tool.tval != TV_DIGGING) {
        msg_print("You need to have a shovel or pick in your tool slot.");
        return false;
    }
    if (!(c.info & CAVE_MARK)) {
        msg_print("You see nothing there.");
        return false;
    }
    u32 f = f_info[feat].flags1;
    if ((f & FF1_FLOOR) && feat != FEAT_MON_TRAP) {
        msg_print("You see nothing there to tunnel.");
        return false;
    }
    if (!(f & FF1_TUNNELABLE)) {
        msg_print(f_text + f_info[feat].tunnel);
        return false;
    }
    energy_use = 100;
    play_sound(dig_sound);
    int d = player->skill_dig;
    bool done;
    const char* success = "You have finished the tunnel.";
    int new_feat = FEAT_FLOOR;
    if (f & FF1_PERMANENT) {
        msg_print(f_text + f_info[feat].tunnel);
        return false;
    } else if (feat == FEAT_TREES || feat == FEAT_DEAD_TREE) {
        done = 10 + rand_div_int(400) < d;
        success = "You have cleared away the trees.";
        new_feat = FEAT_GRASS;
    } else if (feat >= FEAT_WALL_EXTRA && feat <= FEAT_WALL_SOLID) {
        done = 40 + rand_div_int(1600) < d;
    } else if (feat == FEAT_RUBBLE) {
        done = rand_div_int(200) < d;
        success = "You have removed the rubble.";
        new_feat = d_info ? d_info[current_dungeon_idx].floor1 : FEAT_FLOOR;
    } else if (feat == FEAT_QUARTZ || feat == FEAT_QUARTZ_H || feat == FEAT_QUARTZ_K) {
        done = 20 + rand_div_int(800) < d;
    } else if (feat == FEAT_MAGMA || feat == FEAT_MAGMA_H || feat == FEAT_MAGMA_K || sand) {
        done = 10 + rand_div_int(400) < d;
    } else {
        done = 30 + rand_div_int(1200) < d;
    }
    if (!done) {
        msg_print(f_text + f_info[feat].tunnel);
        return true;
    }
    bool treasure = feat == FEAT_MAGMA_H || feat == FEAT_QUARTZ_H || feat == FEAT_MAGMA_K || feat == FEAT_QUARTZ_K;
    c.info &= ~u16(CAVE_MARK);
    cave_set_feat(y, x, new_feat);
    c.mimic = 0;
    if (treasure) {
        place_gold(y, x);
        msg_print("You have found something!");
    } else {
        msg_print(success);
    }
    redraw_grid(y, x);
    player->update |= PU_VIEW | PU_FLOW | PU_MON_LITE | PU_MONSTERS;
    return false;
}

void do_cmd_tunnel() {
    if (player->wild_mode) return;
    take_repeat_count();
    int y, x, dir;
    if (!direction_target(&y, &x, &dir)) return;
    int feat = cave_grid[y][x].feat;
    if (is_door(feat) || feat == FEAT_SHOP) {
        msg_print("You cannot tunnel through doors.");
    } else if ((f_info[feat].flags1 & FF1_FLOOR) && feat != FEAT_MON_TRAP) {
        msg_print("You cannot tunnel through air.");
    } else if (cave_grid[y][x].m_idx) {
        energy_use = 100;
        melee_attack_grid(y, x, -1);
    } else if (!tunnel_at(y, x, dir)) {
        disturb(0, 0);
    }
}

bool disarm_trap_at(int y, int x, int dir, bool do_pickup) {
    cave_type& c = cave_grid[y][x];
    energy_use = 100;
    const trap_type* trap = tr_info && c.t_idx ? &tr_info[c.t_idx] : nullptr;
    const char* name = trap && trap->ident ? tr_name + trap->name : "unknown trap";
    int i = player->skill_dis;
    if (player->blind || player->confused || player->image) i /= 10;
    int power = trap ? trap->difficulty : 0;
    int j = i - power;
    bool door = (f_info[c.feat].flags1 & FF1_DOOR) != 0;
    if (rand_div_int(100) < (j > 2 ? j : 2)) {
        msg_printf("You have disarmed the %s.", name);
        gain_exp(power);
        c.info &= ~u16(CAVE_MARK | CAVE_TRDT);
        c.t_idx = 0;
        if (!door) move_player(dir, do_pickup, false, true);
        cave_grid[y][x].info |= CAVE_MARK;
        redraw_grid(y, x);
        return false;
    }
    if (i > 5 && 1 + rand_div_int(i) > 5) {
        if (flush_failure) flush();
        msg_printf("You failed to disarm the %s.", name);
        return true;
    }
    msg_printf("You set off the %s!", name);
    if (!door) move_player(dir, do_pickup, false, false);
    return false;
}

void do_cmd_disarm() {
    take_repeat_count();
    int y, x, dir;
    if (!direction_target(&y, &x, &dir)) return;
    cave_type& c = cave_grid[y][x];
    bool trap = c.t_idx && (c.info & CAVE_TRDT);
    if (!trap && c.feat != FEAT_MON_TRAP) {
        msg_print("You see nothing there to disarm.");
        return;
    }
    if (c.m_idx) {
        energy_use = 100;
        melee_attack_grid(y, x, -1);
    } else if (c.feat == FEAT_MON_TRAP) {
        msg_print("You disarm the monster trap.");
        place_floor(y, x);
        c.special = c.special2 = 0;
    } else if (!disarm_trap_at(y, x, dir, always_pickup)) {
        disturb(0, 0);
    }
}

void do_cmd_alter() {
    take_repeat_count();
    int y, x, dir;
    if (!direction_target(&y, &x, &dir)) return;
    energy_use = 100;
    cave_type& c = cave_grid[y][x];
    bool more = false;
    if (c.m_idx) melee_attack_grid(y, x, -1);
    else if (is_door(c.feat)) more = open_door_at(y, x) && cave_grid[y][x].feat != FEAT_OPEN;
    else if (f_info[c.feat].flags1 & FF1_TUNNELABLE) more = tunnel_at(y, x, dir);
    else if (c.t_idx) more = disarm_trap_at(y, x, dir, always_pickup);
    else msg_print("You attack the empty air.");
    if (!more) disturb(0, 0);
}

void do_cmd_spike() {
    int y, x, dir;
    if (!direction_target(&y, &x, &dir)) return;
    cave_type& c = cave_grid[y][x];
    if (!is_door(c.feat)) {
        msg_print("You see nothing there to spike.");
        return;
    }
    int spike = -1;
    for (int i = 0; i < INVEN_PACK && spike < 0; i++)
        if (player->inventory_real[i].k_idx && player->inventory_real[i].tval == TV_SPIKE) spike = i;
    if (spike < 0) {
        msg_print("You have no spikes!");
        return;
    }
    if (c.m_idx) {
        energy_use = 100;
        melee_attack_grid(y, x, -1);
        return;
    }
    energy_use = 100;
    msg_print("You jam the door with a spike.");
    // The jam changes the feature in place: a door keeps its grid bits.
    if (c.feat < FEAT_DOOR_HEAD + 8) c.feat = byte(c.feat + 8);
    if (c.feat < FEAT_DOOR_TAIL) c.feat++;
    inven_item_increase(spike, -1);
    inven_item_describe(spike);
    inven_item_optimize(spike);
}
