// The innate powers that act on the grids around the player: eating rock, the straight road, flashes,
// and the pets put to sleep as objects and woken again.
#include <algorithm>
#include <limits>

#include "cave/cave_grid.h"
#include "cave/dungeon_flags.h"
#include "cave/features.h"
#include "cave/grid_tests.h"
#include "cave/level_state.h"
#include "cave/map_draw.h"
#include "cave/straight_path.h"
#include "cave/tracking.h"
#include "foundation/messages.h"
#include "foundation/prompts.h"
#include "gamedata/cave_info.h"
#include "gamedata/monster_info.h"
#include "interface/map_panel.h"
#include "interface/targeting.h"
#include "magic/aimed_effects.h"
#include "magic/aimed_spells.h"
#include "magic/effect_types.h"
#include "magic/power_effect_parts.h"
#include "magic/power_use.h"
#include "magic/teleport.h"
#include "monsters/monster_flags.h"
#include "monsters/monster_list.h"
#include "monsters/monster_place.h"
#include "monsters/monster_sides.h"
#include "objects/floor.h"
#include "objects/object_flags.h"
#include "objects/item_commands.h"
#include "objects/item_prompt.h"
#include "objects/lookup_kind.h"
#include "objects/object_list.h"
#include "objects/object_record.h"
#include "objects/object_type.h"
#include "player/pending_work.h"
#include "player/player_type.h"
#include "player/timed_effects.h"

namespace {

// Checks neither the map bounds nor the player's own grid, so callers test in_bounds first and
// rule out the player's position themselves.
bool grid_is_free_floor(int y, int x) {
    const cave_type& c = cave_grid[y][x];
    return (f_info[c.feat].flags1 & FF1_FLOOR) && c.feat != FEAT_MON_TRAP && !c.m_idx;
}

// The food a wall of the feature gives; the granite message for anything that is no door or vein.
int rock_nourishment(int feat) {
    // The ranges are feature indexes. One outside all three, such as 56, prints the granite
    // message and gives the largest meal, so the function should be called once per bite.
    if (feat >= 32 && feat <= 49) return 3000;
    if (feat >= 50 && feat <= 55) return 5000;
    if (feat >= 98 && feat <= 100) return 500;
    msg_print("This granite is very filling!");
    return 10000;
}

// True when the chosen grid cannot be the exit. The caller has to check the bounds first, because
// the grid is read at once.
bool road_exit_fails(int y, int x) {
    const cave_type& c = cave_grid[y][x];
    if (!grid_is_free_floor(y, x)) return true;
    if (y == player->py && x == player->px) return true;
    if (c.info & CAVE_ICKY) return true;
    // At level 30 the exit may lie up to 602 grids away.
    if (distance(y, x, player->py, player->px) > player->lev * 20 + 2) return true;
    return !(c.info & CAVE_MARK);
}

void thunder_strike() {
    // The use check comes before the aim, so cancelling the aim does not undo what the check has
    // done.
    if (!check_sub_power_use(1, player->lev, A_CON, 6)) return;
    int dir;
    if (!get_aim_dir(&dir)) return;
    msg_print("You conjure up thunder!");
    fire_beam(GF_ELEC, dir, player->lev * 2);
    fire_beam(GF_SOUND, dir, player->lev * 2);
    // Reached only after both beams have been fired; a failed check or a cancelled aim leaves the
    // energy alone.
    player->energy -= 100;
}

void straight_road() {
    if (level_flags2 & DF2_NO_TELEPORT) {
        msg_print("No teleport on special levels ...");
        return;
    }
    if (!check_sub_power_use(3, 15, A_CON, 6)) return;
    msg_print("You enter the straight road and fly beside the world. Where to exit?");
    int x, y;
    if (!tgt_pt(&x, &y)) return;
    // Charged once a target is chosen, whether or not the exit works. The cost shrinks with the
    // level: 30 at level 30, 10 at level 50.
    player->energy += player->lev - 60;
    // The bounds test must stay first, as road_exit_fails reads the grid. A bad exit costs another
    // 100 energy and throws the player up to 10 grids away instead.
    if (!in_bounds(y, x) || road_exit_fails(y, x)) {
        msg_print("You fail to exit correctly!");
        player->energy -= 100;
        teleport_player(10);
    } else {
        teleport_player_to(y, x);
    }
}

void road_back_to_town() {
    if (level_flags2 & DF2_NO_TELEPORT) {
        msg_print("No recall on special levels..");
        return;
    }
    // The use check runs before the level is looked at, so it also takes place when the player is
    // already in town.
    if (!check_sub_power_use(7, 30, A_CON, 6)) return;
    if (dun_level) {
        msg_print("You enter the straight road and fly beside the world. ");
        player->energy -= 100;
        // Sets the shortest recall count, where power_recall waits 15 to 35. It overwrites a count
        // already running instead of cancelling it.
        player->word_recall = 1;
    } else {
        msg_print("You are already in town!");
    }
}

} // namespace

bool power_prompt_choice(const char* prompt, const char* choices, char* chosen) {
    char key;
    // A key that matches nothing brings the prompt back; only a refused prompt ends the loop
    // without a choice.
    while (prompt_for_key(prompt, &key))
        for (const char* c = choices; *c; c++)
            if (key == *c || key == *c - 'A' + 'a') {
                *chosen = *c;
                // The stored letter is the upper-case one from the choices even if the player
                // typed it in lower case, so callers compare with capitals only.
                return true;
            }
    return false;
}

// The tests run from floor to trees, and only a grid that passes them all is eaten. The player
// then moves into the space.
void power_eat_rock() {
    int dir, y, x;
    if (!get_rep_dir(&dir)) return;
    power_target_grid(dir, &y, &x);
    const cave_type& c = cave_grid[y][x];
    const feature_type& f = f_info[c.feat];
    if ((f.flags1 & FF1_FLOOR) && c.feat != FEAT_MON_TRAP) {
        msg_print("You bite into thin air!");
    } else if ((f.flags1 & FF1_PERMANENT) || c.feat == FEAT_MOUNTAIN) {
        msg_print("Ouch!  This wall is harder than your teeth!");
    } else if (c.m_idx) {
        msg_print("There's something in the way!");
    } else if (c.feat == FEAT_TREES) {
        msg_print("You don't like the woody taste!");
    } else {
        // The food is worked out before the wall is dissolved: c refers to the live grid, whose
        // feature wall_to_mud may change.
        set_food(player->food + rock_nourishment(c.feat));
        wall_to_mud(dir);
        // The old position is kept so that both grids can be redrawn once the player has moved.
        const int oy = player->py, ox = player->px;
        player->py = s16(y);
        player->px = s16(x);
        redraw_grid(oy, ox);
        redraw_grid(y, x);
        verify_panel();
        // The position was changed directly, so view, light, flow and distances all have to be
        // worked out again from the new grid.
        player->update |= PU_VIEW | PU_MON_LITE | PU_FLOW | PU_DISTANCE;
        player->window |= PW_OVERHEAD;
    }
}

void power_rohan() {
    char key;
    if (!power_prompt_choice("Use [F]lash aura or [L]ight speed jump? ", "FL", &key)) return;
    if (key == 'L') {
        // Adds 3 to any light speed still running.
        if (check_sub_power_use(30, 30, A_WIS, 7)) set_light_speed(player->lightspeed + 3);
        return;
    }
    if (!check_sub_power_use(1, 9, A_CHR, 7)) return;
    int dir;
    if (!get_aim_dir(&dir)) return;
    msg_print("You flash a bright aura.");
    // From level 10 the flash is a ball of radius 2; below that it is a bolt with the same damage.
    if (player->lev > 9)
        fire_ball(GF_CONFUSION, dir, player->lev * 2, 2);
    else
        fire_bolt(GF_CONFUSION, dir, player->lev * 2);
}

void power_thunder() {
    char key;
    if (!power_prompt_choice("Use [T]hunder strike, [R]ide the straight road, go [B]ack in town? ", "TRB",
                             &key))
        return;
    // key holds exactly one of T, R and B here, so just one of the three branches runs.
    if (key == 'T') thunder_strike();
    if (key == 'R') straight_road();
    if (key == 'B') road_back_to_town();
}

// Turns a pet that cannot move into an object on its grid. The object carries the race in pval and
// the hit points in pval2, which power_awaken reads back.
void power_hypnotise() {
    msg_print("Hypnotize which pet?");
    int dir, y, x;
    if (!get_rep_dir(&dir)) return;
    power_target_grid(dir, &y, &x);
    const int m_idx = cave_grid[y][x].m_idx;
    if (!m_idx) {
        msg_print("There is no pet here !");
        return;
    }
    monster_type* m = &m_list[m_idx];
    const monster_race* r = monster_effective_race(m);
    // One message covers all three refusals: not a pet, able to move, or marked RF9_SPECIAL_GENE.
    if (m->status != MSTATUS_PET || !(r->flags1 & RF1_NEVER_MOVE) || (r->flags9 & RF9_SPECIAL_GENE)) {
        msg_print("You can only hypnotize monsters that can't move.");
        return;
    }
    // A module without the hypnotised-monster kind cannot hold the pet: it stays as it is.
    const s16 k_idx = lookup_kind(TV_HYPNOS, 1);
    if (!k_idx) return;
    object_type held;
    object_prep(&held, k_idx);
    held.number = 1;
    held.pval = m->r_idx;
    // The field has 16 bits: 40000 hit points are stored as 32767, and negative ones as 0.
    held.pval2 = s16(std::clamp<s32>(m->hp, 0, std::numeric_limits<s16>::max()));
    object_aware(&held);
    object_known(&held);
    held.ident |= IDENT_STOREB;
    drop_near(&held, 0, y, x);
    // Everything needed from the monster has been copied into the object by now; m must not be
    // read after this.
    delete_monster_at(y, x);
    track_monster_health(0);
}

// Reverses power_hypnotise: picks such an object from the floor, places its race near the player
// as a pet and gives it the stored hit points.
void power_awaken() {
    item_tester_tval = TV_HYPNOS;
    int item;
    if (!get_item_aux(&item, "Awaken which monster? ", "You have no monster to awaken.", USE_FLOOR)) return;
    const object_type* o = get_object(item);
    // The race comes from the object: one outside the race table wakes nothing.
    if (o->pval <= 0 || o->pval >= max_r_idx) return;
    int y = -1, x = -1;
    bool found = false;
    // Looks further out each round, from distance 2 to 99, and stops at the first free grid that
    // is not the player's.
    for (int d = 2; d < 100 && !found; d++) {
        // Reset each round so that, if scatter sets no position, in_bounds rejects -1 instead of
        // an old grid being tested again.
        y = x = -1;
        scatter(&y, &x, player->py, player->px, d);
        found = in_bounds(y, x) && grid_is_free_floor(y, x) && !(y == player->py && x == player->px);
    }
    if (!found) return;
    const s16 m_idx = place_monster_one(y, x, o->pval, 0, false, MSTATUS_PET);
    if (!m_idx) return;
    // Replaces the hit points given at placement, so a wounded pet wakes as wounded as it was.
    m_list[m_idx].hp = o->pval2;
    // The object is used up only after the monster stands on the map; every earlier return leaves
    // it in place.
    use_up(item, 1, false);
}

void power_companion() {
    // The limit is checked before a target is asked for, so a player with no room is not prompted.
    if (!can_create_companion()) {
        msg_print("You cannot have more companions.");
        return;
    }
    msg_print("Select the friendly monster:");
    int x, y;
    if (!tgt_pt(&x, &y) || !in_bounds(y, x)) return;
    const int m_idx = cave_grid[y][x].m_idx;
    if (!m_idx) return;
    monster_type* m = &m_list[m_idx];
    // Only a plain pet can be promoted, and the status is all that changes: the monster keeps its
    // place and hit points.
    if (m->status != MSTATUS_PET)
        msg_print("You cannot convert this monster.");
    else
        m->status = MSTATUS_COMPANION;
}
