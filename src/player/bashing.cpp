// Bashing doors open, fountains to pieces, and the refusal to bash an altar.
#include "player/bashing.h"

#include "cave/cave_grid.h"
#include "cave/disturb.h"
#include "cave/features.h"
#include "cave/trap_place.h"
#include "foundation/inkey.h"
#include "foundation/messages.h"
#include "foundation/random.h"
#include "game/game_state.h"
#include "gamedata/options.h"
#include "magic/aimed_spells.h"
#include "magic/effect_types.h"
#include "monsters/monster_flags.h"
#include "player/commands.h"
#include "player/map_command_helpers.h"
#include "player/movement.h"
#include "player/pending_work.h"
#include "player/player_type.h"
#include "player/stat_tables.h"
#include "player/timed_effects.h"

namespace {

// Lets the player smash a door or a fountain on a chosen neighbouring grid. The command finds the
// target, gives way to a fight if a monster is there, and otherwise calls one handler for the
// feature. A handler that returns true leaves the repeat running; false makes the command call
// disturb. Door and fountain handlers check the body again before they spend energy, since they
// can also be called without the command.
constexpr int door_sound = 22;

bool body_can_bash() {
    return map_body_allows(RF2_BASH_DOOR, "You cannot do that.");
}

bool is_altar(int feat) {
    return feat >= FEAT_ALTAR_HEAD && feat <= FEAT_ALTAR_TAIL;
}

} // namespace

bool bash_door(int y, int x, int dir) {
    if (!body_can_bash()) return false;
    energy_use = 100;
    msg_print("You smash into the door!");
    int feat = cave_grid[y][x].feat;
    // Each step of feat % 8 costs 10 points: a strength value of 60 against a step of 3 leaves 30
    // percent. The floor below keeps a chance of 1 percent.
    int chance = stat_adj(adj_str_blow, player->stat_ind[A_STR], false) - 10 * (feat % 8);
    if (chance < 1) chance = 1;
    if (rand_div_int(100) < chance) {
        msg_print("The door crashes open!");
        trigger_door_trap(y, x);
        cave_set_feat(y, x, rand_div_int(100) < 50 ? FEAT_BROKEN : FEAT_OPEN);
        play_sound(door_sound);
        walk_step(dir, always_pickup);
        player->update |= PU_VIEW | PU_MON_LITE | PU_DISTANCE;
        return false;
    }
    // Reached only when the door held. A dexterity value of 40 at level 15 gives 55 percent to
    // keep one's footing and try again; otherwise the paralysis ends the repeat.
    if (rand_div_int(100) < stat_adj(adj_dex_safe, player->stat_ind[A_DEX], false) + player->lev) {
        msg_print("The door holds firm.");
        return true;
    }
    msg_print("You are off-balance.");
    set_paralyzed(player->paralyzed + 2 + rand_div_int(2));
    return false;
}

bool bash_fountain(int y, int x) {
    if (!body_can_bash()) return false;
    energy_use = 100;
    msg_print("You smash into the fountain!");
    // The roll is out of 200, so a strength value of 90 leaves 40, or 20 percent, and the least
    // chance is 1 in 200.
    int power = stat_adj(adj_str_blow, player->stat_ind[A_STR], false) - 50;
    if (rand_div_int(200) >= (power > 1 ? power : 1)) return true;
    msg_print("The fountain breaks!");
    fire_ball(GF_WATER, 5, damroll(6, 8), 2);
    cave_set_feat(y, x, FEAT_DEEP_WATER);
    return false;
}

bool bash_altar(int, int) {
    msg_print("Are you mad ? You want to anger the gods ?");
    return false;
}

void do_cmd_bash() {
    if (!body_can_bash()) return;
    map_take_repeat_count();
    int y, x, dir;
    if (!map_target_grid(&y, &x, &dir)) return;
    int feat = cave_grid[y][x].feat;
    bool door = is_door_feat(feat), altar = is_altar(feat), fountain = feat == FEAT_FOUNTAIN;
    if (!door && !altar && !fountain) {
        msg_print("You see nothing there to bash.");
        disturb(0, 0);
        return;
    }
    bool more = false;
    if (map_attack_monster(y, x, true))
        more = false;
    else if (altar)
        more = bash_altar(y, x);
    else if (fountain)
        more = bash_fountain(y, x);
    else
        more = bash_door(y, x, dir);
    if (!more) disturb(0, 0);
}
