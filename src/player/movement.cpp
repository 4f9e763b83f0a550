// One step of the player and what follows it; the walk and stay commands; passability and the Straight Road.
#include "player/movement.h"

#include <cstring>

#include "cave/cave_grid.h"
#include "cave/disturb.h"
#include "cave/features.h"
#include "cave/grid_tests.h"
#include "cave/level_quest.h"
#include "cave/level_state.h"
#include "cave/map_draw.h"
#include "cave/tracking.h"
#include "cave/trap_activate.h"
#include "cave/view_plane.h"
#include "cave/wilderness.h"
#include "foundation/colors.h"
#include "foundation/command_reader.h"
#include "foundation/hooks.h"
#include "foundation/inkey.h"
#include "foundation/messages.h"
#include "foundation/prompts.h"
#include "foundation/quarks.h"
#include "foundation/random.h"
#include "game/game_state.h"
#include "game/player_turn.h"
#include "gamedata/cave_info.h"
#include "gamedata/cave_loaders.h"
#include "gamedata/monster_info.h"
#include "gamedata/options.h"
#include "gamedata/store_info.h"
#include "interface/panel.h"
#include "interface/target.h"
#include "magic/passwall.h"
#include "magic/wild_mode.h"
#include "monsters/monster_flags.h"
#include "monsters/monster_list.h"
#include "monsters/monster_names.h"
#include "monsters/monster_sides.h"
#include "monsters/monster_view.h"
#include "objects/object_desc.h"
#include "objects/object_flags.h"
#include "objects/object_list.h"
#include "objects/object_make.h"
#include "objects/object_record.h"
#include "objects/pack.h"
#include "objects/pickup.h"
#include "player/abilities.h"
#include "player/commands.h"
#include "player/derived_pools.h"
#include "player/inscriptions.h"
#include "player/map_command_helpers.h"
#include "player/map_commands.h"
#include "player/melee.h"
#include "player/mimic_forms.h"
#include "player/pending_work.h"
#include "player/player_type.h"
#include "player/race_flags.h"
#include "player/running.h"
#include "gamedata/startup_tables.h"

namespace {

// The bit can_pass_feature asks player_has_pr1 about; it counts the same as wraith form there.
constexpr u32 pr1_pass_wall = 0x00020000;
constexpr int bump_sound = 15;

// A dazed player attacks a friend instead of changing places, pays for bumping into walls, and is
// not asked before stepping on the start of the Straight Road.
bool dazed() {
    return player->confused || player->stun || player->image;
}

// Null when the race table is absent or the body's index is past its end; callers must test for
// it.
const monster_race* body_race() {
    if (!r_info || player->body_monster >= max_r_idx) return nullptr;
    return &r_info[player->body_monster];
}

// Two things can turn a step aside: a body whose race moves erratically, then ice underfoot. A
// disembodied player is subject to neither.
int scrambled_direction(int dir) {
    if (player->disembodied) return dir;
    int asked = dir;
    if (const monster_race* r = body_race()) {
        bool r25 = r->flags1 & RF1_RAND_25, r50 = r->flags1 & RF1_RAND_50;
        // The two flags add up when both are set, giving 75.
        int chance = r25 && r50 ? 75 : r50 ? 50 : r25 ? 25 : 0;
        // The roll runs from 1 to 100 and must be below the chance, so 75 turns 74 steps in 100.
        // The new direction may happen to equal the old one.
        if (chance && 1 + rand_div_int(100) < chance) dir = 1 + rand_div_int(9);
    }
    if (cave_grid[player->py][player->px].feat == FEAT_ICE && !player->ffall && !player->fly) {
        // At level 20 the player slips on half of the steps; from level 70 on the limit is zero or
        // less and no roll is below it.
        if (rand_div_int(100) < 70 - player->lev) {
            dir = 1 + rand_div_int(9);
            msg_print("You slip on the icy floor.");
        } else {
            // Keeping one's footing on ice restores the direction asked for, even if the erratic
            // body had changed it above.
            dir = asked;
        }
    }
    return dir;
}

} // namespace

// Stepping onto the border of a surface level moves the player to the neighbouring wilderness
// square instead. True means the level is being left and the caller must not go on with the step.
bool leave_town_edge(int y, int x) {
    if (dun_level || player->wild_mode || get_level_quest(dun_level)) return false;
    if (x != 0 && x != cur_wid - 1 && y != 0 && y != cur_hgt - 1) return false;
    // The mimic feature is tested, not the border grid's real one. If it is impassable the step
    // falls back to the ordinary rules in move_player.
    if (!can_pass_feature(cave_grid[y][x].mimic)) return false;
    // Each axis is worked out alone, so a corner grid moves the player diagonally: y 0 and x 0
    // give -1 and -1.
    int dy = y == 0 ? -1 : y == cur_hgt - 1 ? 1 : 0;
    int dx = x == 0 ? -1 : x == cur_wid - 1 ? 1 : 0;
    player->wilderness_y += dy;
    player->wilderness_x += dx;
    // The player comes in on the opposite side, one grid inside the border. Leaving by the top row
    // gives row cur_hgt - 2, leaving by the bottom row gives 1.
    player->oldpy = s16(dy < 0 ? cur_hgt - 2 : dy > 0 ? 1 : y);
    player->oldpx = s16(dx < 0 ? cur_wid - 2 : dx > 0 ? 1 : x);
    wild_encounter = FALSE;
    player->leaving = TRUE;
    return true;
}

namespace {

// The blade is known by its given name, the one drop_stormbringer writes. Both the slot and the
// name are tested before the text is looked up.
bool stormbringer_wielded() {
    const object_type& w = player->inventory_real[INVEN_WIELD];
    return w.k_idx && w.art_name && std::strstr(quark_str(w.art_name), "'Stormbringer'");
}

// A monster on the target grid; FALSE (the step goes on) when there is none to deal with.
bool meet_monster(int y, int x, bool* stays) {
    cave_type& c = cave_grid[y][x];
    if (!c.m_idx) return false;
    monster_type& m = m_list[c.m_idx];
    // An unseen monster inside an impassable grid is not given away: the step goes on to blocked,
    // which reports the obstacle.
    if (!m.ml && !can_pass_feature(c.feat)) return false;
    *stays = true;
    // Changing places needs a visible friend, a clear head and a grid the player may enter. The
    // road test may ask a question; move_player does not repeat it, because this method returns
    // true once it has passed.
    if (is_friend(&m) > 0 && m.ml && !dazed() && straight_road_step_ok(player->py, player->px, y, x) &&
        can_pass_feature(c.feat)) {
        m.csleep = 0;
        char name[MONSTER_DESC_SIZE];
        describe_monster(name, &m, 0);
        track_monster_race(m.r_idx, m.ego);
        track_monster_health(c.m_idx);
        // Rolls 667 to 1000 turn the blade on the friend, 334 in 1000 or about one step in three.
        if (stormbringer_wielded() && 1 + rand_div_int(1000) > 666) {
            melee_attack_grid(y, x, -1);
            return true;
        }
        // The friend is about to stand on the player's grid, so that grid must be plain floor, or
        // the friend must pass walls.
        const cave_type& here = cave_grid[player->py][player->px];
        bool room = ((f_info[here.feat].flags1 & FF1_FLOOR) && here.feat != FEAT_MON_TRAP) ||
                    (r_info[m.r_idx].flags2 & RF2_PASS_WALL);
        if (room) {
            msg_printf("You push past %s.", name);
            // Kept aside because c.m_idx is cleared before the view update needs the index. The
            // monster's coordinates and both grids must agree by then; the player's own position
            // follows in move_player.
            int m_idx = c.m_idx;
            m.fy = byte(player->py);
            m.fx = byte(player->px);
            cave_grid[player->py][player->px].m_idx = s16(m_idx);
            c.m_idx = 0;
            update_monster_view(m_idx, true);
            *stays = false;
        } else {
            msg_printf("%^s is in your way!", name);
            // Nothing happened, so the turn is given back.
            energy_use = 0;
        }
        return true;
    }
    melee_attack_grid(y, x, -1);
    return true;
}

// A grid that will not let the player in: felt in the dark, or bumped, opened or dug when known. Only a
// dazed player spends the turn on a message.
void blocked(int y, int x, int dir) {
    cave_type& c = cave_grid[y][x];
    disturb(0, 0);
    // passwall returning true means it dealt with the step, so no message or refund follows.
    if (player->prob_travel && passwall(dir, true)) return;
    bool message = true;
    // An unknown grid is described by touch and then marked, so the next bump takes the branches
    // below. FEAT_SECRET is not below itself and so falls to the last message, whose text comes
    // from what the grid imitates, not from the door.
    if (!(c.info & CAVE_MARK) && !cave_seen(y, x)) {
        if (c.feat == FEAT_RUBBLE)
            msg_print("You feel some rubble blocking your way.");
        else if (c.feat < FEAT_SECRET)
            msg_print("You feel a closed door blocking your way.");
        else
            msg_printf("You feel %s.", feature_text(f_info[c.mimic ? c.mimic : f_info[c.feat].mimic].block));
        c.info |= CAVE_MARK;
        redraw_grid(y, x);
    } else if (c.feat == FEAT_RUBBLE && !easy_tunnel) {
        msg_print("There is rubble blocking your way.");
    } else if (c.feat >= FEAT_DOOR_HEAD && c.feat <= FEAT_DOOR_TAIL) {
        if (easy_open) {
            if (open_door_at(y, x)) return;
            // The refund below is for plain messages; after a try at the door the energy stays as
            // it is.
            message = false;
        } else {
            msg_print("There is a closed door blocking your way.");
        }
    } else if (!easy_tunnel) {
        msg_printf("There is %s.", feature_text(f_info[c.feat].block));
    } else {
        tunnel_at(y, x, dir);
        return;
    }
    if (message && !dazed()) energy_use = 0;
    play_sound(bump_sound);
}

// A feature without its own first message gets the blocking text as its description from the data file
// reader; walking onto it says nothing rather than that.
bool has_entering_text(int feat) {
    const char* text = feature_text(f_info[feat].text);
    return text[0] && std::strcmp(text, default_block_text) != 0;
}

// The player has already moved, so the old grid and its detection state must be passed in.
void after_move_messages(int oy, int ox, bool run, bool old_detect) {
    cave_type& c = cave_grid[player->py][player->px];
    bool new_detect = c.info & CAVE_DETECT;
    redraw_grid(player->py, player->px);
    redraw_grid(oy, ox);
    verify_panel();
    if (old_detect != new_detect) {
        if (old_detect) cmsg_print(TERM_VIOLET, "You leave a trap detected zone.");
        else cmsg_print(TERM_L_BLUE, "You enter a trap detected zone.");
        if (run) msg_print(nullptr);
        player->redraw |= PR_DTRAP;
    }
    player->update |= PU_VIEW | PU_FLOW | PU_MON_LITE | PU_DISTANCE;
    if (!run) player->window |= PW_OVERHEAD;

    // What the grid imitates goes before what it is, so the arrival text does not betray a
    // disguised feature.
    int arrival = c.mimic ? c.mimic : c.feat;
    // The special value picks the dungeon whose text is shown. When it is zero or past the table,
    // the stairs' own entering text is used if there is one.
    if (arrival == FEAT_MORE && c.special && d_info && c.special < max_d_idx) {
        msg_printf("There is %s", d_text + d_info[c.special].text);
        if (run) msg_print(nullptr);
    } else if (has_entering_text(arrival)) {
        msg_print(feature_text(f_info[arrival].text));
        if (run) msg_print(nullptr);
    }
}

void search_after_step() {
    // A skill of 40 searches on one step in ten; from 50 on each step searches. Testing 50 first
    // also keeps the argument of rand_div_int above zero.
    if (player->skill_fos >= 50 || rand_div_int(50 - player->skill_fos) == 0) search_grids();
    // Search mode adds a pass of its own, so one step can search twice.
    if (player->searching) search_grids();
}

// What the new grid holds: a shop's door, an altar, a trap, an inscription.
void grid_events(bool run) {
    // Only the first match acts: a trap on the grid keeps its inscription from being read on this
    // step.
    cave_type& c = cave_grid[player->py][player->px];
    if (c.feat == FEAT_SHOP) {
        disturb(0, 0);
        // Queues the shop command for the command reader; the shop is not entered from here.
        command_new = '_';
    } else if (c.feat >= FEAT_ALTAR_HEAD && c.feat <= FEAT_ALTAR_TAIL) {
        const char* name = f_name + f_info[c.feat].name;
        msg_printf("You see %s %s.", std::strchr("aeiouAEIOU", name[0]) ? "an" : "a", name);
        if (run) msg_print(nullptr);
    } else if (c.t_idx && !(f_info[c.feat].flags1 & FF1_DOOR)) {
        // A trap on a door feature is not sprung by arriving on the grid.
        disturb(0, 0);
        // An unknown trap is shown before it goes off. search_after_step runs earlier and covers
        // the player's own grid, so it may already have found it.
        if (!(c.info & CAVE_TRDT)) {
            msg_print("You found a trap!");
            reveal_grid_trap(player->py, player->px);
        }
        step_on_trap();
    } else if (c.inscription) {
        disturb(0, 0);
        // An index past the table reads entry 0 instead of running off its end.
        int i = c.inscription < MAX_INSCRIPTIONS ? c.inscription : 0;
        msg_printf("There is an inscription here: %s", inscription_info[i].text);
        // Stepping on the grid activates only those inscriptions whose "when" has the bit of value
        // 2.
        if (inscription_info[i].when & 2) activate_inscription(c.inscription, player->py, player->px);
    }
}

} // namespace

// Runs one step from direction to consequences. The caller sets energy_use beforehand; the paths
// that cost no time set it back to 0, so charging after this call would undo the refund.
void move_player(int dir, bool do_pickup, bool run, bool allow_disarm) {
    dir = scrambled_direction(dir);
    int y = player->py + ddy[dir], x = player->px + ddx[dir];
    if (player->wild_mode) {
        // Notes where to enter the square on leaving the overview map: the side the player came
        // from. Moving down gives row 1, moving up row 64, and no vertical movement the middle row
        // 33; columns work the same way.
        player->oldpy = s16(ddy[dir] > 0 ? 1 : ddy[dir] < 0 ? 64 : 33);
        player->oldpx = s16(ddx[dir] > 0 ? 1 : ddx[dir] < 0 ? 196 : 99);
    }
    if (leave_town_edge(y, x)) return;
    // A script that answers true takes over the whole step, before monsters or terrain are looked
    // at.
    if (process_hooks(HOOK_MOVE, "(d,d)", y, x)) return;

    cave_type& target = cave_grid[y][x];
    bool stays = false;
    if (!meet_monster(y, x, &stays)) {
        // Tested before can_pass_feature so the chasm gets its own message and stops a run; the
        // energy is not refunded.
        if (target.feat == FEAT_DARK_PIT && !player->ffall) {
            msg_print("You can't cross the chasm.");
            running = 0;
            stays = true;
        } else if (easy_disarm && allow_disarm && (target.info & CAVE_TRDT)) {
            disarm_trap_at(y, x, dir, do_pickup);
            return;
        } else if (!can_pass_feature(target.feat)) {
            blocked(y, x, dir);
            return;
        } else if (!straight_road_step_ok(player->py, player->px, y, x)) {
            if (!dazed()) energy_use = 0;
            disturb(0, 0);
            stays = true;
        }
    }
    // Read before the position changes: both the warning below and after_move_messages compare it
    // with the new grid.
    bool old_detect = cave_grid[player->py][player->px].info & CAVE_DETECT;
    bool new_detect = target.info & CAVE_DETECT;
    // Stops a run on the last detected grid, at no cost. A walking player is not held back.
    if (!stays && running && disturb_detect && old_detect && !new_detect) {
        disturb(0, 0);
        energy_use = 0;
        cmsg_print(TERM_VIOLET, "You are about to leave a trap detected zone.");
        stays = true;
    }
    if (stays || player->tim_roots) return;

    int oy = player->py, ox = player->px;
    player->py = s16(y);
    player->px = s16(x);
    // The script gets the old grid this time. If it answers true, the redraw, search, pickup and
    // grid events are all skipped.
    if (process_hooks(HOOK_MOVED, "(d,d)", oy, ox)) return;

    after_move_messages(oy, ox, run, old_detect);
    // The order matters to the player: searching can reveal a trap underfoot, and objects are
    // picked up before that trap goes off.
    search_after_step();
    carry_after_step(do_pickup);
    grid_events(run);
    if (player->wild_mode) {
        if (wizard) msg_printf("y:%d, x:%d", player->py, player->px);
        reveal_wilderness_area(player->py, player->px, 0, 3);
        player->rested_flag = TRUE;
    }
}

void walk_step(int dir, bool do_pickup) {
    move_player(dir, do_pickup, false, true);
}

void do_cmd_walk(bool pickup) {
    if (player->immovable) {
        do_cmd_immovable_walk();
        return;
    }
    map_take_repeat_count();
    int dir;
    // Cancelling the prompt costs nothing, since energy is charged only below.
    if (!get_rep_dir(&dir)) {
        disturb(0, 0);
        return;
    }
    energy_use = 100;
    walk_step(dir, pickup);
    if (!player->wild_mode) return;
    // A multiplication keeps a refund intact: a normal step costs 13200, while a step set to 0
    // stays 0.
    energy_use *= 132;
    const wilderness_map* cell = wild_map && player->py < max_wild_y && player->px < max_wild_x
                                     ? &wild_map[player->py][player->px]
                                     : nullptr;
    int terrain_level = cell && wf_info && cell->feat < max_wf_idx ? wf_info[cell->feat].level : 0;
    // In terrain of level 20 a level 5 player is ambushed on 10 moves in 100; from level 10 on
    // that terrain is quiet.
    if (rand_div_int(100) < terrain_level - 2 * player->lev) {
        // On the overview map the player's grid is the wilderness square, so it is saved before
        // change_wild_mode leaves that map.
        player->wilderness_x = player->px;
        player->wilderness_y = player->py;
        energy_use = 100;
        change_wild_mode();
        wild_encounter = TRUE;
        // Set after the mode change so that these values stand: an ambush starts in the middle,
        // not at the side the player came from.
        player->oldpx = 99;
        player->oldpy = 33;
        msg_print("You are ambushed !");
    }
}

// Searches and picks up as a step does, but of the grid's events repeats only the shop door, so
// standing still does not spring a trap or reread an inscription.
void do_cmd_stay(bool pickup) {
    map_take_repeat_count();
    energy_use = 100;
    search_after_step();
    carry_after_step(pickup);
    if (cave_grid[player->py][player->px].feat == FEAT_SHOP) {
        disturb(0, 0);
        command_new = '_';
    }
}

// The order of the tests decides the answer: special permissions come before the general refusals,
// and a grid no test has settled is passable. The result depends on the player's present state, so
// it can change from turn to turn.
bool can_pass_feature(int feat) {
    const player_type& p = *player;
    u32 f = f_info[feat].flags1;
    bool wall_pass = p.wraith_form || player_has_pr1(pr1_pass_wall);
    bool walls_only = (p.mimic_flags & MIMIC_WALLS) != 0;
    if (p.wild_mode) {
        // On the overview map a load of half the limit or more bars deep water: with a limit of
        // 1000, 500 is refused and 499 passes.
        if (feat == FEAT_DEEP_WATER && calc_total_weight() >= weight_limit() / 2 && !p.ffall) return false;
        if ((feat == FEAT_SHAL_LAVA || feat == FEAT_DEEP_LAVA) &&
            !(p.resist_fire || p.immune_fire || p.oppose_fire || p.ffall))
            return false;
    }
    // Trees are settled entirely here; their feature flags are not consulted.
    if (feat == FEAT_TREES)
        return p.fly || wall_pass || has_ability(AB_TREE_WALK) ||
               (p.mimic_form && p.mimic_form == get_mimic_form("Ent")) ||
               (p.praying && p.pgod == GOD_YAVANNA && p.grace >= 9000);
    if (p.climb && (f & FF1_CAN_CLIMB)) return true;
    if (p.fly && (f & (FF1_CAN_FLY | FF1_CAN_LEVITATE))) return true;
    // Placed after climbing and flying, which can still let a wall-bound form onto a floor, but
    // before levitation, which cannot.
    if (walls_only && (f & FF1_FLOOR)) return false;
    if (p.ffall && (f & FF1_CAN_LEVITATE)) return true;
    if ((wall_pass || walls_only) && (f & FF1_CAN_PASS)) return true;
    // Reached only when no permission above applied.
    if (f & FF1_NO_WALK) return false;
    if (f & FF1_WEB) {
        const monster_race* r = body_race();
        return (r && (r->flags7 & RF7_SPIDER)) || (p.mimic_form && p.mimic_form == get_mimic_form("Spider"));
    }
    return true;
}

bool on_straight_road(int y, int x) {
    int f = cave_grid[y][x].feat;
    // Relies on the road's features being numbered without a gap between the first and the last.
    return f >= FEAT_PATTERN_START && f <= FEAT_PATTERN_XTRA2;
}

// Judges a step by the features at both ends. It may ask the player a question or print the reason
// for a refusal, so it is not a silent test.
bool straight_road_step_ok(int cy, int cx, int ny, int nx) {
    int cur = cave_grid[cy][cx].feat, next = cave_grid[ny][nx].feat;
    bool cur_road = on_straight_road(cy, cx), next_road = on_straight_road(ny, nx);
    if (!cur_road && !next_road) return true;
    if (next == FEAT_PATTERN_START) {
        // The question is asked only when coming from off the road with a clear head.
        if (cur_road || dazed()) return true;
        return get_check("If you start walking the Straight Road, you must walk the whole way. Ok? ");
    }
    if (next == FEAT_PATTERN_OLD || next == FEAT_PATTERN_END || next == FEAT_PATTERN_XTRA2) {
        if (cur_road) return true;
        msg_print("You must start walking the Straight Road from the startpoint.");
        return false;
    }
    // This feature may be entered and left freely in either direction, which is why it is tested
    // before the rules for leaving the road.
    if (next == FEAT_PATTERN_XTRA1 || cur == FEAT_PATTERN_XTRA1) return true;
    if (cur == FEAT_PATTERN_START) {
        if (next_road) return true;
        msg_print("You must walk the Straight Road in correct order.");
        return false;
    }
    if (cur == FEAT_PATTERN_OLD || cur == FEAT_PATTERN_END || cur == FEAT_PATTERN_XTRA2) {
        if (next_road) return true;
        msg_print("You may not step off from the Straight Road.");
        return false;
    }
    if (!cur_road) {
        msg_print("You must start walking the Straight Road from the startpoint.");
        return false;
    }
    if (cur >= FEAT_PATTERN_1 && cur <= FEAT_PATTERN_4) {
        // The four stretches form a cycle: from FEAT_PATTERN_2 the player may go to 3 or stay on
        // 2, and from 4 on to 1 or stay on 4.
        int following = cur == FEAT_PATTERN_4 ? FEAT_PATTERN_1 : cur + 1;
        if (next == following || next == cur) return true;
        msg_print(next_road ? "You must walk the Straight Road in correct order."
                            : "You may not step off from the Straight Road.");
        return false;
    }
    // Reached only from a road feature that none of the tests above names; the step is allowed.
    if (wizard) msg_printf("Funny Straight Road walking, %d.", cur);
    return true;
}

void search_grids() {
    int chance = player->skill_srh;
    // The penalties multiply, in whole numbers: a skill of 60 drops to 6 when blind, and to 0 when
    // also confused, which finds nothing.
    if (player->blind || no_lite()) chance /= 10;
    if (player->confused || player->image) chance /= 10;
    for (int y = player->py - 1; y <= player->py + 1; y++)
        for (int x = player->px - 1; x <= player->px + 1; x++) {
            // One roll per grid covers its trap, secret door and chests together. A chance of 100
            // or more always succeeds.
            if (!in_bounds(y, x) || rand_div_int(100) >= chance) continue;
            cave_type& c = cave_grid[y][x];
            if (c.t_idx && !(c.info & CAVE_TRDT)) {
                reveal_grid_trap(y, x);
                msg_print("You have found a trap.");
                disturb(0, 0);
            }
            if (c.feat == FEAT_SECRET) {
                msg_print("You have found a secret door.");
                cave_set_feat(y, x, FEAT_DOOR_HEAD);
                // Without this the grid would go on passing for what it imitated, since the mimic
                // is preferred over the real feature.
                c.mimic = 0;
                redraw_grid(y, x);
                disturb(0, 0);
            }
            for (s16 o_idx = c.o_idx; o_idx; o_idx = o_list[o_idx].next_o_idx) {
                object_type& o = o_list[o_idx];
                // Only a chest with a positive pval counts as trapped. Marking it known below
                // keeps later searches from reporting it again.
                if (o.tval != TV_CHEST || o.pval <= 0 || object_is_known(&o)) continue;
                msg_print("You have discovered a trap on the chest!");
                object_known(&o);
                disturb(0, 0);
            }
        }
}

void carry_after_step(bool do_pickup) {
    if (!player->disembodied) player_pickup(do_pickup);
}

void step_on_trap() {
    disturb(0, 0);
    cave_type& c = cave_grid[player->py][player->px];
    if (!c.t_idx) return;
    // Copied first, because springing the trap may change the grid, while the identification below
    // needs the original index.
    int t_idx = c.t_idx;
    // The trap goes off whether or not the trap table is there; the table matters only for naming
    // it afterwards.
    if (activate_trap(player->py, player->px, nullptr, -1) && tr_info) {
        tr_info[t_idx].ident = TRUE;
        msg_printf("You identified the trap as %s.", tr_name + tr_info[t_idx].name);
    }
}
