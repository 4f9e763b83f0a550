// A player who cannot move: the walk that attacks, teleports or takes stairs, the floor and ceiling
// moves, and the special actions paid in mana or hit points.
#include <cstdio>

#include "cave/cave_grid.h"
#include "cave/disturb.h"
#include "cave/features.h"
#include "cave/level_state.h"
#include "foundation/format.h"
#include "foundation/inkey.h"
#include "foundation/messages.h"
#include "foundation/prompts.h"
#include "foundation/random.h"
#include "foundation/screen_save.h"
#include "foundation/screen_text.h"
#include "game/game_state.h"
#include "gamedata/cave_info.h"
#include "gamedata/options.h"
#include "interface/targeting.h"
#include "magic/fetch.h"
#include "magic/teleport.h"
#include "objects/pickup.h"
#include "player/commands.h"
#include "player/map_command_helpers.h"
#include "player/melee_attack.h"
#include "player/movement.h"
#include "player/pending_work.h"
#include "player/player_type.h"

namespace {

// A stair without CAVE_MARK does not count, so the step treats it like the grids around it instead
// of walking onto it.
bool remembered_stair(const cave_type& c) {
    if (!(c.info & CAVE_MARK)) return false;
    switch (c.feat) {
    case FEAT_LESS:
    case FEAT_MORE:
    case FEAT_QUEST_ENTER:
    case FEAT_QUEST_EXIT:
    case FEAT_QUEST_DOWN:
    case FEAT_QUEST_UP:
        return true;
    }
    return false;
}

// The step to (y, x) in dir when no monster stands there.
void immovable_step(int dir, int y, int x) {
    // Tested first, so even a remembered stair must be a floor feature to be walked on. Other
    // grids, and monster traps, send the player off by 10 with no direction.
    const cave_type& c = cave_grid[y][x];
    if (!(f_info[c.feat].flags1 & FF1_FLOOR) || c.feat == FEAT_MON_TRAP) {
        teleport_player(10);
    } else if (remembered_stair(c)) {
        walk_step(dir, always_pickup);
    } else if (player->wild_mode) {
        // In wild mode 15 steps in 100 go astray. The new direction is drawn again while it is 5,
        // which is no direction, but it may equal the one asked for.
        if (rand_div_int(100) < 15) {
            do {
                dir = 1 + rand_div_int(9);
            } while (dir == 5);
        }
        walk_step(dir, always_pickup);
    } else {
        teleport_player_directed(10, dir);
    }
}

// The special action's price: mana when there is more than enough, else hit points.
struct action_cost {
    // Half of immov_cntr, fixed before the action is chosen.
    int amount;
    // Decides which pool is checked, named in the warning and finally charged.
    bool in_mana;
};

// Works out the price, warns and asks. A counter of 81 costs 40: 41 mana pays for it, while
// exactly 40 does not and the price falls on hit points. Nothing is deducted here;
// do_cmd_immovable_special does that once the action is done.
bool agree_to_cost(action_cost* cost) {
    cost->amount = player->immov_cntr < 2 ? 0 : player->immov_cntr / 2;
    cost->in_mana = cost->amount < player->csp;
    char line[80];
    if (cost->in_mana) {
        format_into(line, sizeof line, "This will drain %d mana points!", cost->amount);
    } else {
        // Hit points must exceed the price, so paying leaves at least 1.
        if (cost->amount >= player->chp) {
            msg_print("You can't use your powers yet.");
            return false;
        }
        format_into(line, sizeof line, "Warning: This will drain %d hit points!", cost->amount);
    }
    msg_print(line);
    return get_check("Proceed? ");
}

void show_special_menu() {
    prt("Do what special action:", 2, 0);
    prt("(a) Teleport to a specific place.", 4, 5);
    prt("(b) Fetch an item.", 5, 5);
    prt("(c) Go up 50'", 6, 5);
    prt("(d) Go down 50'", 7, 5);
    prt("Command: ", 9, 0);
}

// The chosen action done: true; Escape or a failed action: false.
bool special_action_done() {
    for (;;) {
        show_special_menu();
        char key = inkey();
        switch (key) {
        case KEY_ESCAPE:
            return false;
        case 'a': {
            int x, y;
            // The target comes back as x and y, while the teleport takes the row first.
            if (!tgt_pt(&x, &y)) return false;
            teleport_player_to(y, x);
            return true;
        }
        case 'b': {
            int dir;
            if (!get_aim_dir(&dir)) return false;
            fetch(dir, 15 * player->lev, false);
            player_pickup(always_pickup);
            return true;
        }
        // The result is passed on, so a refused level change costs nothing either.
        case 'c':
            return immovable_level_change(false);
        case 'd':
            return immovable_level_change(true);
        default:
            ring_error_bell();
        }
    }
}

} // namespace

void do_cmd_immovable_walk() {
    int dir;
    if (!get_rep_dir(&dir)) return;
    // Charged as soon as a direction is given, so the command uses energy even if the grid turns
    // out to be out of bounds. A step in wild mode costs 660 times as much as one elsewhere.
    energy_use = player->wild_mode ? 100 * 660 : 100;
    map_take_repeat_count();
    // The target grid follows the direction asked for; a step that goes astray in wild mode
    // changes only what walk_step receives.
    int y = player->py + ddy[dir], x = player->px + ddx[dir];
    if (!in_bounds(y, x)) return;
    // A monster in the grid is attacked before any terrain is looked at.
    if (cave_grid[y][x].m_idx) {
        melee_attack_grid(y, x, -1);
    } else {
        // Tried at level 0 outside wild mode; a true result ends the command with no further step.
        if (!dun_level && !player->wild_mode && leave_town_edge(y, x)) return;
        immovable_step(dir, y, x);
    }
    disturb(0, 0);
}

// Moves the player one level up or down and returns true, or gives a message and returns false
// with nothing changed. Quests, the arena and levels with DF2_NO_EASY_MOVE refuse both directions.
bool immovable_level_change(bool down) {
    if (player->inside_quest || player->inside_arena) {
        msg_print("There is no effect.");
        return false;
    }
    if (level_flags2 & DF2_NO_EASY_MOVE) {
        msg_print("Some powerful force prevents you from teleporting.");
        return false;
    }
    const dungeon_info_type* d = d_info && current_dungeon_idx >= 0 && current_dungeon_idx < max_d_idx
                                     ? &d_info[current_dungeon_idx]
                                     : nullptr;
    // Without a valid dungeon record both limits are 0, so the way down is closed from level 0 on.
    int mindepth = d ? d->mindepth : 0, maxdepth = d ? d->maxdepth : 0;
    if (down) {
        if (dun_level >= maxdepth) {
            msg_print("The floor is impermeable.");
            return false;
        }
        msg_print("You sink through the floor.");
        dun_level++;
    } else {
        if (dun_level < mindepth) {
            msg_print("There is nothing above you but air.");
            return false;
        }
        msg_print("You rise through the ceiling.");
        dun_level--;
    }
    // dun_level already holds the new depth; this flag marks the present level as one to leave.
    player->leaving = TRUE;
    return true;
}

// Price first, action second, payment last: a cancelled or refused action costs no mana, hit
// points or energy and leaves the counter as it was.
void do_cmd_immovable_special() {
    action_cost cost;
    if (!agree_to_cost(&cost)) return;
    screen_save();
    bool done = special_action_done();
    // Restores the screen before the result is looked at, so each save has its load even when
    // nothing was done.
    screen_load();
    if (!done) return;
    // Each use makes the next one dearer, less so at higher levels: level 30 adds 41, so a counter
    // of 0 leads to a price of 20 next time, while level 1 adds 99.
    player->immov_cntr = s16(player->immov_cntr + 101 - 2 * player->lev);
    if (cost.in_mana) {
        player->csp = s16(player->csp - cost.amount);
        player->redraw |= PR_MANA;
    } else {
        player->chp = s16(player->chp - cost.amount);
        player->redraw |= PR_HP;
    }
    energy_use = 100;
}
