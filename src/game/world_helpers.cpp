// The world step's helpers: the Straight Road, terrain damage, the lasting spell, recharge notices and decay.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "cave/cave_grid.h"
#include "cave/features.h"
#include "cave/level_state.h"
#include "foundation/colors.h"
#include "foundation/messages.h"
#include "foundation/prompts.h"
#include "foundation/quarks.h"
#include "foundation/random.h"
#include "foundation/script_host.h"
#include "game/game_state.h"
#include "game/world.h"
#include "game/world_steps.h"
#include "gamedata/cave_info.h"
#include "gamedata/options.h"
#include "interface/commands.h"
#include "magic/player_damage.h"
#include "magic/project.h"
#include "magic/stat_changes.h"
#include "magic/teleport.h"
#include "objects/object_desc.h"
#include "objects/object_flags.h"
#include "player/pending_work.h"
#include "player/player_type.h"
#include "player/timed_effects.h"

namespace {

// Handed to hp_player when the road's end is reached, after the ailments and the lost levels and
// stats are dealt with.
constexpr int road_end_heal = 1000;
// Deepest level the road's level teleport accepts; the prompt text and the clamp both use it, so
// the two stay in step.
constexpr int max_teleport_level = 99;

// The end of the road: everything cured and restored, once.
void road_end() {
    set_poisoned(0);
    set_image(0);
    set_stun(0);
    set_cut(0);
    set_blind(0);
    set_afraid(0);
    for (int stat = 0; stat < STAT_COUNT; stat++)
        do_res_stat(stat, false);
    restore_level();
    hp_player(road_end_heal);
    // Turning the grid into the old kind is what makes the cure a single event: on the next step
    // here straight_road_effect takes the FEAT_PATTERN_OLD case, which does nothing.
    cave_set_feat(player->py, player->px, FEAT_PATTERN_OLD);
    msg_print("This section of the Straight Road looks less powerful.");
}

} // namespace

// The range test comes first, so each feature from START to XTRA2 without a case of its own costs
// 1d3 hit points. TRUE is returned even for the harmless old grid, and world_food_and_regeneration
// then switches off hit point regeneration for the step.
bool straight_road_effect() {
    int feat = cave_grid[player->py][player->px].feat;
    if (feat < FEAT_PATTERN_START || feat > FEAT_PATTERN_XTRA2) return false;
    switch (feat) {
    case FEAT_PATTERN_END: road_end(); break;
    case FEAT_PATTERN_OLD: break;
    case FEAT_PATTERN_XTRA1: straight_road_teleport(); break;
    case FEAT_PATTERN_XTRA2:
        if (!player->invuln) take_hit(200, "walking the corrupted Straight Road");
        break;
    default:
        if (!player->invuln) take_hit(damroll(1, 3), "walking the Straight Road");
        break;
    }
    return true;
}

// The ordinary teleport is offered when the player declines the level teleport; cancelling the
// level input gives up both.
void straight_road_teleport() {
    if (get_check("Teleport level? ")) {
        char prompt[80], answer[11];
        std::snprintf(prompt, sizeof(prompt), "Teleport to level (0-%d): ", max_teleport_level);
        // The current level is the default answer. The buffer holds the 10 characters get_string
        // may read plus the terminator.
        std::snprintf(answer, sizeof(answer), "%d", dun_level);
        if (!get_string(prompt, answer, 10)) return;
        int level = std::atoi(answer);
        // atoi yields 0 for text without a number, and the clamp handles the rest: -5 becomes 0
        // and 150 becomes 99.
        level = level < 0 ? 0 : level > max_teleport_level ? max_teleport_level : level;
        msg_printf("You teleport to dungeon level %d.", level);
        // The save has to come before dun_level changes, so that it is made with the level the
        // player still stands on.
        if (autosave_l) world_autosave();
        dun_level = s16(level);
        player->leaving = TRUE;
    } else if (get_check("Normal teleport? ")) {
        teleport_player(200);
    }
}

void apply_terrain_damage(int y, int x) {
    const feature_type& f = f_info[cave_grid[y][x].feat];
    for (int i = 0; i < FEATURE_EFFECT_SLOTS; i++) {
        // Tested again for each slot because the projection of an earlier slot may have killed the
        // player or ended the game.
        if (!game_in_progress || player_dead) return;
        // A frequency of 0 marks an idle slot and must be tested before the modulo, which would
        // otherwise divide by zero.
        if (!f.d_frequency[i] || turn % f.d_frequency[i]) continue;
        // A stored -1 stands for the player's level: with 2 dice, -1 sides and a level 20 player
        // the roll is 2d20.
        int dice = f.d_dice[i] == -1 ? player->lev : f.d_dice[i];
        int sides = f.d_side[i] == -1 ? player->lev : f.d_side[i];
        if (!dice && !sides) continue;
        // The feature's own source, so a death names the feature rather than the dungeon.
        project(-101, 0, y, x, damroll(dice, sides), f.d_type[i], PROJECT_KILL | PROJECT_HIDE);
    }
}

// Lasting spells are stored negated, so a positive value costs nothing here and -7 asks the script
// about spell 7. A failed script call prints an error and counts as free, which lets the spell run
// on.
int lasting_spell_cost(s32 spell) {
    if (spell > 0) return 0;
    s32 cost = 0;
    if (!call_lua("exec_lasting_spell", "(d)", "d", -spell, &cost)) {
        cmsg_print(TERM_VIOLET, "ERROR in lua_call while calling lasting spell");
        return 0;
    }
    return cost;
}

void process_lasting_spell() {
    if (!player->music_extra) return;
    int cost = lasting_spell_cost(s32(player->music_extra));
    // Mana equal to the cost is still enough: 5 points pay a cost of 5 and leave 0, while a cost
    // of 6 ends the spell without taking anything.
    if (player->csp < cost) {
        msg_print("You stop your spell.");
        player->music_extra = player->music_extra2 = 0;
        return;
    }
    player->csp = s16(player->csp - cost);
    player->redraw |= PR_MANA;
    player->window |= PW_PLAYER;
}

void recharged_notice(object_type* o_ptr) {
    // A note of 0 means no inscription, so it is tested before the quark is looked up; "!!" may
    // stand anywhere in the text.
    if (!o_ptr->note || !std::strstr(quark_str(o_ptr->note), "!!")) return;
    char name[OBJECT_NAME_SIZE];
    object_desc_buf(name, o_ptr, FALSE, 0);
    msg_printf(o_ptr->number == 1 ? "Your %s is recharged." : "Your %s are recharged.", name);
}

bool object_decays(const object_type* o_ptr) {
    // Flag words are numbered from 0, so word 2 is the one the TR3 flags belong to.
    return (object_flag_word(o_ptr, 2) & TR3_DECAY) != 0;
}
