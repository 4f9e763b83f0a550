// The monsters' turns. Each step of a turn is one function; the turn reads them in order.
#include "monsters/monster_turn.h"

#include <cstring>

#include "cave/cave_grid.h"
#include "cave/disturb.h"
#include "cave/features.h"
#include "cave/grid_tests.h"
#include "cave/map_draw.h"
#include "cave/monster_traps.h"
#include "cave/tracking.h"
#include "cave/view_plane.h"
#include "foundation/hooks.h"
#include "foundation/messages.h"
#include "foundation/random.h"
#include "game/energy_table.h"
#include "game/game_state.h"
#include "game/turn_globals.h"
#include "gamedata/cave_info.h"
#include "gamedata/object_info.h"
#include "gamedata/options.h"
#include "interface/text_line_readers.h"
#include "magic/aimed_spells.h"
#include "magic/teleport.h"
#include "monsters/monster_alloc.h"
#include "monsters/monster_flags.h"
#include "monsters/monster_list.h"
#include "monsters/monster_melee.h"
#include "monsters/monster_move.h"
#include "monsters/monster_names.h"
#include "monsters/monster_place.h"
#include "monsters/monster_sides.h"
#include "monsters/monster_spells.h"
#include "monsters/monster_summon.h"
#include "monsters/monster_view.h"
#include "objects/object_desc.h"
#include "objects/object_flags.h"
#include "objects/object_list.h"
#include "player/inscriptions.h"
#include "player/monster_death.h"
#include "player/pending_work.h"
#include "player/player_type.h"
#include "player/skills.h"

// Runs one pass of monster turns at a time. run_all_monster_turns gives each living monster energy
// and hands those that have enough, and are near or alert enough, to run_monster_turn. That first
// wears off wounds, sleep, stun, confusion and fear, then tries breeding, speech and spells, and
// last fills a list of directions for move_loop. The loop tests each candidate grid against
// terrain, player and occupant rules and gathers its outcome in a move_result. Blows, traps and
// inscriptions can remove the acting monster at many points, so still_here is asked before its
// record or its grids are used again.
monster_step_services monster_step = {
    .inscription_fires = inscription_fires_for_monsters,
    .activate_inscription = activate_inscription,
    .trigger_trap = monster_trigger_trap,
};
s16 doppleganger_idx = 0;
// Holds the index of the monster whose turn is running; run_all_monster_turns sets it before each
// turn and puts it back to 0 after the pass.
s16 acting_monster_idx = 0;
// Raised in this file only around a monster's blows or spell against another monster, and lowered
// before the result is acted on, so no early return leaves it set.
bool monster_vs_monster = false;
// Computed afresh at the start of each pass from the player's stealth, and read by sleep_wears. A
// larger value wakes sleepers sooner.
u32 player_noise = 0;

namespace {

// Stops at 255, so a long-watched race's lore counter does not wrap to 0.
byte count_up(byte v) {
    return v < 255 ? byte(v + 1) : v;
}

// The record still stands on its grid: a turn that may have killed or moved it asks this.
bool still_here(int m_idx, int y, int x) {
    // Both halves are needed: a freed record has race 0, while a monster that was moved is alive
    // but its old grid no longer carries its index.
    return m_list[m_idx].r_idx && cave_grid[y][x].m_idx == m_idx;
}

bool visible(const monster_type* m) {
    return m->ml;
}

void name_of(char* out, const monster_type* m, int mode = 0) {
    describe_monster(out, m, mode);
}

// 3-4. Bleeding and poison; true when the monster died.
bool wound_wears(int m_idx, s16 monster_type::*counter, int damage, const char* death, const char* healed) {
    monster_type* m = &m_list[m_idx];
    if (m->*counter <= 0) return false;
    // The last tick hurts only by what is left. With 3 on the counter and 5 damage, the monster
    // takes 3 and the counter goes to 0 with the healed message.
    if (damage > m->*counter) damage = m->*counter;
    bool fear = false;
    // A killing hit returns before the counter is written, since the record may no longer belong
    // to this monster. The fear the hit reports is not used here.
    if (monster_take_hit(m_idx, damage, &fear, death)) return true;
    if (m->*counter > damage) {
        m->*counter = static_cast<s16>(m->*counter - damage);
    } else {
        m->*counter = 0;
        if (visible(m)) {
            char name[MONSTER_DESC_SIZE];
            name_of(name, m);
            msg_printf(healed, name);
            if (tracked_monster == m_idx) player->redraw |= PR_HEALTH;
        }
    }
    return false;
}

// True while the monster sleeps on.
bool sleep_wears(int m_idx) {
    monster_type* m = &m_list[m_idx];
    if (m->csleep <= 0) return false;
    monster_race* lore = monster_lore_race(m);
    // The cube of a roll from 0 to 1023 is held against player_noise. At stealth 0 the noise is
    // 2^30, above 1023 cubed, so the sleeper is disturbed each time. At stealth 15 it is 32768,
    // which is 32 cubed, so only rolls 0 to 32 disturb it, about 3 in 100. Aggravation makes the
    // roll 0, which passes at any stealth.
    u64 notice = player->aggravate ? 0 : u64(rand_div_int(1024));
    if (notice * notice * notice <= player_noise) {
        // A stale distance of 0 counts as 1.
        int cdis = m->cdis ? m->cdis : 1;
        // Nearer players wake monsters faster: distance 5 takes off 20, distance 40 takes off 2,
        // and 50 or more takes off 1. Aggravation removes the whole counter at once.
        int reduce = player->aggravate ? m->csleep : (cdis < 50 ? 100 / cdis : 1);
        if (m->csleep > reduce) {
            m->csleep = static_cast<s16>(m->csleep - reduce);
            if (visible(m)) lore->r_ignore = count_up(lore->r_ignore);
        } else {
            m->csleep = 0;
            if (visible(m)) {
                char name[MONSTER_DESC_SIZE];
                name_of(name, m);
                msg_printf("%^s wakes up.", name);
                lore->r_wake = count_up(lore->r_wake);
            }
        }
    }
    // A monster whose counter just reached 0 gives false here, so it goes on to act in the same
    // turn.
    return m->csleep != 0;
}

// True while the monster stays stunned.
bool stun_wears(monster_type* m) {
    if (!m->stunned) return false;
    // The chance to shake off the whole stun grows with the square of the level: at level 50 the
    // roll must be 2500 or less out of 0 to 4999, about one in two, and from level 71 it cannot
    // fail. Otherwise one point goes.
    int reduce = rand_div_int(5000) <= m->level * m->level ? m->stunned : 1;
    m->stunned = static_cast<byte>(m->stunned > reduce ? m->stunned - reduce : 0);
    if (!m->stunned && visible(m)) {
        char name[MONSTER_DESC_SIZE];
        name_of(name, m);
        msg_printf("%^s is no longer stunned.", name);
    }
    return m->stunned != 0;
}

void confusion_wears(monster_type* m) {
    if (!m->confused) return;
    // Takes off 1 to level / 10 + 1 points: at level 35 that is 1 to 4, and below level 10 exactly
    // 1. Unlike stun, confusion does not cost the turn; fill_directions makes the moves random
    // instead.
    int reduce = rand_div_int(m->level / 10 + 1) + 1;
    m->confused = static_cast<byte>(m->confused > reduce ? m->confused - reduce : 0);
    if (!m->confused && visible(m)) {
        char name[MONSTER_DESC_SIZE];
        name_of(name, m);
        msg_printf("%^s is no longer confused.", name);
    }
}

// Friends that are not pets by nature may turn.
void sudden_hostility(monster_type* m, const monster_race* r) {
    if (m->status < MSTATUS_NEUTRAL_P || m->status > MSTATUS_PET || (r->flags7 & RF7_PET)) return;
    // Aggravation can turn any monster that passed the tests above, while without it only a unique
    // turns, and not in wizard mode.
    if (!(player->aggravate || ((r->flags1 & RF1_UNIQUE) && !wizard))) return;
    if (is_friend(m) != 1) return;
    char name[MONSTER_DESC_SIZE];
    name_of(name, m);
    msg_printf("%^s suddenly becomes hostile!", name);
    change_side(m);
}

void fear_wears(monster_type* m) {
    if (!m->monfear) return;
    int reduce = rand_div_int(m->level / 10 + 1) + 1;
    m->monfear = static_cast<byte>(m->monfear > reduce ? m->monfear - reduce : 0);
    if (!m->monfear && visible(m)) {
        char name[MONSTER_DESC_SIZE], his[MONSTER_DESC_SIZE];
        name_of(name, m);
        name_of(his, m, DM_POSSESSIVE | DM_PRONOUN_VISIBLE);
        msg_printf("%^s recovers %s courage.", name, his);
    }
}

// When every file fails nothing is said.
void speak(int m_idx, const monster_type* m, const monster_race* r) {
    if (!speak_unique || rand_div_int(8) != 0 || !cave_in_view(m->fy, m->fx)) return;
    if (!(r->flags2 & RF2_CAN_SPEAK)) return;
    char name[MONSTER_DESC_SIZE];
    if (visible(m))
        name_of(name, m);
    else
        std::strcpy(name, "It");
    // A hook that returns nonzero has dealt with the speech, and no line is read from the files.
    if (process_hooks(HOOK_MON_SPEAK, "(d,s)", m_idx, name)) return;
    char line[1024] = "";
    // A line for the race is tried first, and a nonzero result means there was none. Then the
    // general file is picked by mood, friendship counting before fear, so a frightened friend
    // still speaks as a pet.
    if (get_rnd_race_line("monspeak.txt", m, line) != 0) {
        const char* file = is_friend(m) > 0 ? "speakpet.txt" : (m->monfear ? "monfear.txt" : "bravado.txt");
        if (get_rnd_line(file, line) != 0) return;
    }
    if (line[0]) msg_printf("%^s %s", name, line);
}

// The random moves of the race (the three tests in turn, a race with both flags meeting all three),
// or the chosen ones; false when the turn ends here.
bool fill_directions(int m_idx, monster_type* m, const monster_race* r, bool unseen, int* list) {
    // Direction 5 stands for "roll one" and is turned into a real direction by move_loop for each
    // entry, so four entries give up to four separate tries. The rest of the list stays 0 and ends
    // it.
    if (m->confused || (unseen && m->target == 0)) {
        for (int i = 0; i < 4; i++)
            list[i] = 5;
        return true;
    }
    // A race with both flags moves at random about 91 times in 100: 75 from the joint test, half
    // of the other 25 from the second, and a quarter of the remaining 12.5 from the third. The
    // lore learns only the flag or flags whose test succeeded.
    u32 both = RF1_RAND_50 | RF1_RAND_25, applied = 0;
    if ((r->flags1 & both) == both && rand_div_int(100) < 75)
        applied = both;
    else if ((r->flags1 & RF1_RAND_50) && rand_div_int(100) < 50)
        applied = RF1_RAND_50;
    else if ((r->flags1 & RF1_RAND_25) && rand_div_int(100) < 25)
        applied = RF1_RAND_25;
    if (applied) {
        if (visible(m)) monster_lore_race(m)->r_flags1 |= applied;
        for (int i = 0; i < 4; i++)
            list[i] = 5;
        return true;
    }
    // With stupid_monsters on, a failed choice does not end the turn. The caller zeroed the list,
    // so entries left unfilled simply stop the move loop.
    return choose_monster_move(m_idx, list) || stupid_monsters;
}

// What the move loop did, for the lore and the view afterwards.
struct move_result {
    // died means "stop using this monster", not only death: it is also set when the monster left
    // its starting grid, or when a trap or an incarnation ended the turn. turn_used stops the loop
    // from trying further directions, even if no step was made.
    bool turn_used = false, moved = false, view_changed = false, died = false;
    u32 did = 0; // RF2_ bits of the actions taken
};

bool is_door(int feat) {
    return (feat >= FEAT_DOOR_HEAD && feat <= FEAT_DOOR_TAIL) || feat == FEAT_SECRET;
}

// Rule 11: doors. Returns step_ok.
bool door_rules(monster_type* m, const monster_race* r, int ny, int nx, move_result* res) {
    cave_type* c = &cave_grid[ny][nx];
    int feat = c->feat;
    // Working at a door costs the turn whether or not it gives way, so the loop does not go on to
    // another direction after a failed try.
    res->turn_used = true;
    bool may_bash = true, opened = false, bashed = false;
    bool side_ok = is_friend(m) <= 0 || player->pet_open_doors;
    if ((r->flags2 & RF2_OPEN_DOOR) && side_ok) {
        if (feat == FEAT_DOOR_HEAD || feat == FEAT_SECRET) {
            opened = true;
            may_bash = false;
        } else if (feat < FEAT_DOOR_HEAD + 8) {
            // Doors one to seven above FEAT_DOOR_HEAD are locked with that power. With 50 hit
            // points the roll is 0 to 4, so power 3 yields one time in five. Success only turns it
            // into a plain closed door; opened stays false, and opening it takes another turn.
            int power = feat - FEAT_DOOR_HEAD;
            if (rand_div_int(m->hp / 10) > power) {
                cave_set_feat(ny, nx, FEAT_DOOR_HEAD);
                may_bash = false;
            }
        }
    }
    // A failed lock leaves may_bash set, so a race with both flags may still try to break the same
    // door in this turn. Doors eight or more above FEAT_DOOR_HEAD skip the lock branch and can
    // only be bashed.
    if (may_bash && !opened && (r->flags2 & RF2_BASH_DOOR) && side_ok) {
        if (rand_div_int(m->hp / 10) > (feat - FEAT_DOOR_HEAD) % 8) {
            msg_print("You hear a door burst open!");
            if (disturb_minor) disturb(0, 0);
            bashed = true;
        }
    }
    if (!opened && !bashed) return false;
    c->mimic = 0;
    cave_set_feat(ny, nx, (bashed && rand_div_int(100) < 50) ? FEAT_BROKEN : FEAT_OPEN);
    if (cave_in_view(ny, nx)) res->view_changed = true;
    res->did |= opened ? RF2_OPEN_DOOR : RF2_BASH_DOOR;
    return bashed; // a bashed door lets the monster through at once
}

// A between gate: the monster lands near the player when it can pay for the distance. Returns step_ok.
bool gate_rules(monster_type* m, const monster_race* r, int oy, int ox, int* ny, int* nx) {
    int y = *ny, x = *nx; // unchanged when no grid is found: then the gate refuses the step
    if (!get_pos_player(10, &y, &x) || (y == *ny && x == *nx)) return false;
    // The toll is two hit points for each grid of distance from where the monster stood: 12 grids
    // cost 24. A monster with 24 or fewer is refused, so the toll cannot kill, and races with
    // RF3_IM_COLD pay nothing. The caller's coordinates change only once the toll is settled.
    int cost = 2 * distance(y, x, oy, ox);
    if (!(r->flags3 & RF3_IM_COLD)) {
        if (m->hp <= cost) return false;
        m->hp -= cost;
    }
    *ny = y;
    *nx = x;
    return true;
}

// Rules 1-13 for the candidate grid; returns step_ok (ny, nx may move through a gate).
bool terrain_rules(int m_idx, monster_type* m, const monster_race* r, int oy, int ox, int* ny, int* nx,
                   move_result* res) {
    // The first matching branch decides, so their order matters. The empty permanent branch keeps
    // the plain floor answer and shields such grids from the passing, digging and door branches
    // below it.
    cave_type* c = &cave_grid[*ny][*nx];
    u32 flags = f_info[c->feat].flags1;
    bool step_ok = (flags & FF1_FLOOR) || c->feat == FEAT_MON_TRAP;
    bool players = *ny == player->py && *nx == player->px;
    if (c->feat == FEAT_GLYPH && !(r->flags1 & RF1_NEVER_BLOW)) {
        step_ok = false;
        // The roll runs from 1 to 550 and must be under the level, so a level 100 monster breaks
        // the rune 99 times in 550 and a level 1 monster never does.
        if (rand_div_int(550) + 1 < m->level) {
            if (c->info & CAVE_MARK) msg_print("The rune of protection is broken!");
            c->info &= ~CAVE_MARK;
            place_floor(*ny, *nx);
            step_ok = true;
        }
    } else if (c->feat == FEAT_TREES && (r->flags9 & RF9_KILL_TREES)) {
        c->info &= ~CAVE_MARK;
        cave_set_feat(*ny, *nx, FEAT_GRASS);
        step_ok = true;
    } else if (players || c->m_idx) {
        // An occupied grid passes whatever its terrain. move_loop settles the occupant with blows
        // or body_rules first and tests the terrain again before a real step.
        step_ok = true;
    } else if (flags & FF1_PERMANENT) {
    } else if ((flags & (FF1_CAN_LEVITATE | FF1_CAN_FLY)) && (r->flags7 & RF7_CAN_FLY)) {
        step_ok = true;
    } else if ((flags & FF1_CAN_PASS) && (r->flags2 & RF2_PASS_WALL)) {
        step_ok = true;
        res->did |= RF2_PASS_WALL;
    } else if ((flags & FF1_CAN_PASS) && (r->flags2 & RF2_KILL_WALL)) {
        // Passing is tested before digging, so a race with both flags leaves the wall standing.
        // The digger's wall becomes floor here, before the remaining checks, so it is gone even if
        // the step is then refused.
        step_ok = true;
        res->did |= RF2_KILL_WALL;
        if (rand_div_int(20) == 0) msg_print("There is a grinding sound.");
        c->info &= ~CAVE_MARK;
        cave_set_feat(*ny, *nx, FEAT_FLOOR);
        if (cave_in_view(*ny, *nx)) res->view_changed = true;
    } else if ((flags & FF1_WEB) && (r->flags7 & RF7_SPIDER)) {
        step_ok = true;
    } else if (is_door(c->feat)) {
        step_ok = door_rules(m, r, *ny, *nx, res);
    } else if (step_ok && c->feat == FEAT_MINOR_GLYPH && !(r->flags1 & RF1_NEVER_BLOW)) {
        step_ok = false;
        // The roll is 1 to 99 and must be under the level: level 50 succeeds 49 times in 99, and
        // level 100 or more each time.
        if (rand_div_int(99) + 1 < m->level) {
            if (c->info & CAVE_MARK) {
                if (players) {
                    msg_print("The rune explodes!");
                    fire_ball(GF_MANA, 0, 2 * (damroll(7, 7) + player->lev / 2), 2);
                } else {
                    msg_print("An explosive rune was disarmed.");
                }
            }
            c->info &= ~CAVE_MARK;
            place_floor(*ny, *nx);
            step_ok = true;
        }
    } else if (c->feat == FEAT_BETWEEN) {
        step_ok = gate_rules(m, r, oy, ox, ny, nx);
    }
    (void)m_idx;
    return step_ok;
}

// Rule 7: another monster on the grid. Returns step_ok; sets res->died when the turn must end.
bool body_rules(int m_idx, monster_type* m, const monster_race* r, int oy, int ox, int ny, int nx,
                move_result* res) {
    // The caller has made sure that this grid holds a monster other than the acting one.
    int t_idx = cave_grid[ny][nx].m_idx;
    monster_type* t = &m_list[t_idx];
    // The other's effective race may be the shared scratch record: the acting race is a copy already.
    const monster_race r2 = *monster_effective_race(t);
    const cave_type* c = &cave_grid[ny][nx];
    bool floor_here = (f_info[c->feat].flags1 & FF1_FLOOR) && c->feat != FEAT_MON_TRAP;
    // Trampling is tested before fighting, so a weaker monster that is no friend is removed
    // without a blow. The experience value must be strictly higher, so two monsters of equal worth
    // cannot trample each other.
    if ((r->flags2 & RF2_KILL_BODY) && r->mexp > r2.mexp && floor_here && is_friend(t) <= 0) {
        delete_monster_at(ny, nx);
        res->did |= RF2_KILL_BODY;
        return true;
    }
    // An enemy is fought, never shoved aside, whatever the blows did.
    if (is_enemy(m, t) || m->confused) {
        // A confused monster lands here too and strikes whatever is in its way, friend or not.
        if (t->r_idx && t->hp >= 0) {
            monster_vs_monster = true;
            if (monster_attack_monster(m_idx, t_idx)) res->died = true;
            monster_vs_monster = false;
        }
        return false;
    }
    const cave_type* own = &cave_grid[oy][ox];
    bool floor_own = (f_info[own->feat].flags1 & FF1_FLOOR) && own->feat != FEAT_MON_TRAP;
    // Both grids must be plain floor because make_the_move puts the shoved monster on the mover's
    // old grid.
    if ((r->flags2 & RF2_MOVE_BODY) && r->mexp > r2.mexp && floor_here && floor_own) {
        res->did |= RF2_MOVE_BODY;
        return true;
    }
    return false;
}

// Gathers the race flags the object's slays are aimed at and compares them in one go. An object
// that slays orcs and evil is refused by any race with either flag.
bool deadly_to(const object_type* o, const monster_race* r) {
    u32 f1 = object_flag_word(o, 0), f5 = object_flag_word(o, 4);
    u32 deadly = 0;
    if (f1 & TR1_SLAY_DRAGON) deadly |= RF3_DRAGON;
    if (f1 & TR1_SLAY_TROLL) deadly |= RF3_TROLL;
    if (f1 & TR1_SLAY_GIANT) deadly |= RF3_GIANT;
    if (f1 & TR1_SLAY_ORC) deadly |= RF3_ORC;
    if ((f1 & TR1_SLAY_DEMON) || (f5 & TR5_KILL_DEMON)) deadly |= RF3_DEMON;
    if ((f1 & TR1_SLAY_UNDEAD) || (f5 & TR5_KILL_UNDEAD)) deadly |= RF3_UNDEAD;
    if (f1 & TR1_SLAY_ANIMAL) deadly |= RF3_ANIMAL;
    if (f1 & TR1_SLAY_EVIL) deadly |= RF3_EVIL;
    return (r->flags3 & deadly) != 0;
}

// Artifacts of each kind tested here, and objects that slay the race, stay on the floor:
// handle_objects neither picks them up nor crushes them.
bool untakeable(const object_type* o, const monster_race* r) {
    if (o->tval == TV_RANDART || o->name1 || o->art_name) return true;
    if (o->k_idx > 0 && o->k_idx < max_k_idx && (k_info[o->k_idx].flags3 & TR3_NORM_ART)) return true;
    return deadly_to(o, r);
}

// The objects on the monster's new grid; true when the turn ends (an incarnation).
bool handle_objects(int m_idx, monster_type* m, const monster_race* r, int ny, int nx, move_result* res) {
    bool in_view = cave_in_view(ny, nx);
    s16 o_idx = cave_grid[ny][nx].o_idx;
    // The step count bounds the walk, so a pile whose links form a ring cannot hang the turn.
    for (int steps = 0; o_idx > 0 && o_idx < max_o_idx && steps < max_o_idx; steps++) {
        object_type* o = &o_list[o_idx];
        s16 next = o->next_o_idx; // taken before the object is handled
        if (o->tval == TV_GOLD) {
            o_idx = next;
            continue;
        }
        if (o->tval == TV_CORPSE && (o->sval == SV_CORPSE_CORPSE || o->sval == SV_CORPSE_SKELETON) &&
            (r->flags7 & RF7_POSSESSOR) && incarnate_monster(m_idx, o_idx))
            return true;
        bool takes = r->flags2 & RF2_TAKE_ITEM, kills = r->flags2 & RF2_KILL_ITEM;
        // Friendly takers pick up only while the player lets pets do so.
        bool may = is_friend(m) <= 0 || (takes && player->pet_pickup_items);
        // A friend that only crushes objects leaves them alone, since may needs the taking flag
        // for friends. When a race has both flags, taking wins over crushing.
        if (!may || !(takes || kills)) {
            o_idx = next;
            continue;
        }
        char o_name[160], m_name[MONSTER_DESC_SIZE];
        object_desc_buf(o_name, o, 1, 3);
        describe_monster(m_name, m, DM_INDEFINITE_HIDDEN);
        if (untakeable(o, r)) {
            if (takes) {
                // The failed try still teaches the player that the race takes objects, provided
                // the monster is visible at the end of the turn.
                res->did |= RF2_TAKE_ITEM;
                if (visible(m) && in_view) msg_printf("%^s tries to pick up %s, but fails.", m_name, o_name);
            }
        } else if (takes) {
            res->did |= RF2_TAKE_ITEM;
            if (in_view) msg_printf("%^s picks up %s.", m_name, o_name);
            if (testing_carry) {
                // The object leaves the floor pile before its link is rewritten; otherwise the
                // pile would run on into what the monster carries. It then becomes the head of the
                // monster's own chain.
                excise_object_idx(o_idx);
                o->marked = 0;
                o->iy = o->ix = 0;
                o->held_m_idx = static_cast<s16>(m_idx);
                o->next_o_idx = m->hold_o_idx;
                m->hold_o_idx = o_idx;
            } else {
                delete_object_idx(o_idx);
            }
        } else {
            res->did |= RF2_KILL_ITEM;
            if (in_view) msg_printf("%^s crushes %s.", m_name, o_name);
            delete_object_idx(o_idx);
        }
        o_idx = next;
    }
    return false;
}

// The step itself; true when the turn ends at once (a trap or an incarnation).
bool make_the_move(int m_idx, monster_type* m, const monster_race* r, int oy, int ox, int ny, int nx,
                   move_result* res) {
    res->turn_used = true;
    res->moved = true;
    s16 other = cave_grid[ny][nx].m_idx;
    // A shoved monster's index, or 0 when the target was empty, goes to the old grid. The index is
    // read before the new grid is overwritten; after that the other monster could no longer be
    // found from the grids.
    cave_grid[oy][ox].m_idx = other;
    if (other) {
        monster_type* t = &m_list[other];
        t->fy = static_cast<byte>(oy);
        t->fx = static_cast<byte>(ox);
        update_monster_view(other, true);
        t->csleep = 0;
        player->update |= PU_MON_LITE;
    }
    cave_grid[ny][nx].m_idx = static_cast<s16>(m_idx);
    m->fy = static_cast<byte>(ny);
    m->fx = static_cast<byte>(nx);
    update_monster_view(m_idx, true);
    redraw_grid(oy, ox);
    redraw_grid(ny, nx);
    int kind = cave_grid[ny][nx].inscription;
    // Kind 6 fires on arrival, so move_loop leaves it out of the check it makes before the step.
    if (kind == 6 && monster_step.inscription_fires(6)) {
        monster_step.activate_inscription(6, ny, nx);
        if (!still_here(m_idx, ny, nx)) return true;
    }
    if (visible(m) && (disturb_move || ((m->mflag & MFLAG_VIEW) && disturb_near)) &&
        (is_friend(m) < 0 || disturb_pets))
        disturb(0, 0);
    if (cave_grid[ny][nx].feat == FEAT_MON_TRAP) {
        // On a trap grid the objects are not handled. A monster that the trap removed or carried
        // elsewhere ends its turn here.
        if (monster_step.trigger_trap(m_idx) || !still_here(m_idx, ny, nx)) return true;
    } else if (handle_objects(m_idx, m, r, ny, nx, res)) {
        return true;
    }
    if (r->flags9 & RF9_HAS_LITE) player->update |= PU_MON_LITE;
    return false;
}

// True, with the turn ended, when the monster no longer stands on (oy, ox): nothing of the step may then
// write its index into a grid.
bool ended_before_the_step(int m_idx, int oy, int ox, move_result* res) {
    if (still_here(m_idx, oy, ox)) return false;
    res->died = true;
    return true;
}

// The move loop over the list; res says what happened.
void move_loop(int m_idx, const monster_race* r, int oy, int ox, const int* list, move_result* res) {
    for (int i = 0; i < 8 && list[i]; i++) {
        monster_type* m = &m_list[m_idx];
        // Each 5 is rolled afresh, so a later try may go another way after a refusal.
        int d = list[i] == 5 ? ddd[rand_div_int(8)] : list[i];
        int ny = oy + ddy[d], nx = ox + ddx[d];
        // A level without a permanent frame lets monsters reach its edge: nothing lies beyond.
        if (!in_bounds_inner(ny, nx)) continue;
        bool step_ok = terrain_rules(m_idx, m, r, oy, ox, &ny, &nx, res);
        // An exploding rune or an inscription may kill or move the monster before it steps.
        if (ended_before_the_step(m_idx, oy, ox, res)) return;
        // Fetched only after terrain_rules, because a gate may have changed ny and nx to a landing
        // grid.
        cave_type* c = &cave_grid[ny][nx];
        bool players = ny == player->py && nx == player->px;
        // 3.
        if (c->inscription && c->inscription != 6 && monster_step.inscription_fires(c->inscription)) {
            bool held_back = !monster_step.activate_inscription(c->inscription, ny, nx);
            if (ended_before_the_step(m_idx, oy, ox, res)) return;
            // An inscription can hold back a step but not an attack: when the grid is the
            // player's, step_ok stays true.
            if (held_back && step_ok) step_ok = players;
        }
        // 4-5.
        if (step_ok && players && (r->flags1 & RF1_NEVER_BLOW)) step_ok = false;
        if (step_ok && players) {
            // The blows replace the step: the monster stays where it is, and the turn is used.
            monster_attack_player(m_idx, 1);
            step_ok = false;
            res->turn_used = true;
            if (ended_before_the_step(m_idx, oy, ox, res)) return;
        }
        // 6.
        if (c->feat >= FEAT_PATTERN_START && c->feat <= FEAT_PATTERN_XTRA2 && !res->turn_used)
            step_ok = false;
        // 7.
        if (step_ok && c->m_idx && c->m_idx != m_idx) {
            step_ok = body_rules(m_idx, m, r, oy, ox, ny, nx, res);
            if (res->died || ended_before_the_step(m_idx, oy, ox, res)) return;
        }
        // 8-9.
        if (step_ok && !monster_can_cross_terrain(c->feat, r)) step_ok = false;
        // Tested after the blows and body_rules, so a monster that cannot move still fights what
        // stands next to it. The terrain test just above is placed late for the same effect.
        if (step_ok && (r->flags1 & RF1_NEVER_MOVE)) step_ok = false;
        // 10.
        if (step_ok && make_the_move(m_idx, m, r, oy, ox, ny, nx, res)) {
            res->died = true;
            return;
        }
        // A refused direction leads on to the next entry, while one that used the turn ends the
        // loop.
        if (res->turn_used) return;
    }
}

void after_the_loop(int m_idx, monster_type* m, const move_result& res) {
    if (res.view_changed) player->update |= PU_VIEW | PU_MON_LITE | PU_MONSTERS | PU_FLOW;
    if (visible(m)) monster_lore_race(m)->r_flags2 |= res.did;
    // A frightened monster that found no way to move or act loses its fear at once, so a cornered
    // one can attack on its next turn.
    if (!res.turn_used && !res.moved && m->monfear) {
        m->monfear = 0;
        if (visible(m)) {
            char name[MONSTER_DESC_SIZE];
            name_of(name, m);
            msg_printf("%^s turns to fight!", name);
        }
    }
    (void)m_idx;
}

} // namespace

// Steps that can kill, move or hold the monster return early, and the order decides what still
// happens: a sleeping monster keeps bleeding, but it neither speaks nor casts. The starting grid
// is saved so that still_here can later tell whether the monster was moved by something other than
// its own step.
void run_monster_turn(int m_idx) {
    monster_type* m = &m_list[m_idx];
    // The acting race is a copy: other monsters' effective races share one scratch record.
    const monster_race race = *monster_effective_race(m);
    const monster_race* r = &race;
    int oy = m->fy, ox = m->fx;

    // 1-7.
    bool unseen = player_invisible_to(m);
    if (r->flags9 & RF9_DOPPLEGANGER) doppleganger_idx = static_cast<s16>(m_idx);
    if (wound_wears(m_idx, &monster_type::bleeding, m->maxhp / 50 + 1, " bleeds to death.",
                    "%^s is no longer bleeding."))
        return;
    // Poison does a tenth of its counter, at least 1: a counter of 47 hurts for 4, one of 9 for 1.
    // Bleeding goes by size instead, so 200 maximum hit points lose 5 a turn.
    int poison = m->poisoned / 10 ? m->poisoned / 10 : 1;
    if (wound_wears(m_idx, &monster_type::poisoned, poison, " dies of poison.", "%^s is no longer poisoned."))
        return;
    if (sleep_wears(m_idx)) return;
    if (stun_wears(m)) return;
    confusion_wears(m);

    // 8-11.
    sudden_hostility(m, r);
    fear_wears(m);
    // Breeding that succeeds takes the turn. The cap of 100 breeders is tested before the attempt.
    if ((r->flags4 & RF4_MULTIPLY) && breeder_count < 100 && multiply_monster(m_idx)) return;
    speak(m_idx, m, r);

    // 12-13.
    if (m->target == -1 || rand_div_int(100) < 10) find_monster_target(m_idx);
    if (monster_cast_at_player(m_idx)) return;
    monster_vs_monster = true;
    // The result is kept so that the flag is lowered before the function can return.
    bool cast = monster_cast_at_monster(m_idx);
    monster_vs_monster = false;
    if (cast || !still_here(m_idx, oy, ox)) return;

    // 14-16.
    int list[8] = {};
    if (!fill_directions(m_idx, m, r, unseen, list)) return;
    if (!still_here(m_idx, oy, ox)) return;
    move_result res;
    move_loop(m_idx, r, oy, ox, list, &res);
    // The race is tested as well as died, since nothing below may use a freed record.
    if (res.died || !m_list[m_idx].r_idx) return;

    // 17.
    if (!res.turn_used && !res.moved && !m->monfear && !stupid_monsters && is_friend(m) < 0 &&
        monster_cast_at_player(m_idx))
        return;
    // Comes after the second chance to cast, which is refused to frightened monsters. Clearing the
    // fear earlier would let a cornered one cast in this same turn.
    after_the_loop(m_idx, m, res);
}

// Upkeep is counted in hundredths of a spell point and builds up over the pass. A total of 1250
// needs 12 points; with 11 the pet is lost and adds nothing. The test comes before this pet's own
// share is added, so it weighs only what was charged earlier in the pass.
void pay_pet_upkeep(int m_idx) {
    monster_type* m = &m_list[m_idx];
    u32 owed = static_cast<u32>(player->pet_upkeep < 0 ? 0 : player->pet_upkeep);
    if (owed / 100 > static_cast<u32>(player->csp < 0 ? 0 : player->csp)) {
        char name[MONSTER_DESC_SIZE];
        name_of(name, m);
        msg_printf("You lose control of %s.", name);
        delete_monster_idx(m_idx);
        return;
    }
    int s = get_skill(SKILL_SUMMON);
    // Keeps the division below valid. A level 30 pet costs 300 hundredths at skill 10, but 3000 at
    // skill 1.
    if (s <= 0) s = 1;
    // Added in a wider type and then capped, so the total cannot wrap to a negative number and
    // make the pets free.
    long long sum = static_cast<long long>(player->pet_upkeep) + m->level * 100 / s;
    player->pet_upkeep = static_cast<s32>(sum > 0x7fffffff ? 0x7fffffff : sum);
}

namespace {

struct lore_copy {
    u32 flags[6];
    byte blows[4];
    byte inate, spell;
};

lore_copy lore_of(const monster_race* r) {
    lore_copy c{};
    const u32 f[6] = {r->r_flags1, r->r_flags2, r->r_flags3, r->r_flags4, r->r_flags5, r->r_flags6};
    std::memcpy(c.flags, f, sizeof f);
    std::memcpy(c.blows, r->r_blows, sizeof c.blows);
    c.inate = r->r_cast_inate;
    c.spell = r->r_cast_spell;
    return c;
}

// Compares field by field, because padding bytes at the end of the record need not match between
// two equal copies.
bool same_lore(const lore_copy& a, const lore_copy& b) {
    return std::memcmp(a.flags, b.flags, sizeof a.flags) == 0 &&
           std::memcmp(a.blows, b.blows, sizeof a.blows) == 0 && a.inate == b.inate && a.spell == b.spell;
}

// Keeps the tracked race within r_info before it is used as an index.
bool recall_race_valid() {
    return tracked_race > 0 && tracked_race < max_r_idx;
}

// Whether the monster takes its turn this pass at all.
bool monster_acts(int i, const monster_type* m) {
    const monster_race* r = monster_effective_race(m);
    const cave_type* c = &cave_grid[m->fy][m->fx];
    const cave_type* at_player = &cave_grid[player->py][player->px];
    // The monster the player controls acts at any distance that reaches this test.
    if (i == player->control) return true;
    if (m->cdis <= r->aaf) return true;
    if (m->cdis <= 20 && (cave_in_view(m->fy, m->fx) || player->aggravate)) return true;
    // Equal stamps mean the flow value on the monster's grid is as recent as the player's; an
    // older cost would say nothing about the present path.
    if (flow_by_sound && c->when == at_player->when && c->cost < 32 && c->cost < r->aaf) return true;
    // A wounded monster out of reach still takes its turn, which is where bleeding and poison wear
    // down.
    return m->bleeding > 0 || m->poisoned > 0;
}

} // namespace

void run_all_monster_turns() {
    // 1-3.
    if (doppleganger_idx &&
        (doppleganger_idx >= m_max || !(r_info[m_list[doppleganger_idx].r_idx].flags9 & RF9_DOPPLEGANGER)))
        doppleganger_idx = 0;
    bool recall = recall_race_valid();
    int recall_race = tracked_race;
    lore_copy before = recall ? lore_of(&r_info[recall_race]) : lore_copy{};
    // Rebuilt from nothing each pass by pay_pet_upkeep, so a lost pet stops costing on the next
    // pass.
    player->pet_upkeep = 0;
    int stealth = player->skill_stl < 0 ? 0 : (player->skill_stl > 30 ? 30 : player->skill_stl);
    // Each point of stealth halves the noise: stealth 10 gives 2^20. The clamp to 0 through 30
    // keeps the shift within the word.
    player_noise = 1u << (30 - stealth);

    // Highest index first.
    for (int i = m_max - 1; i >= 1; i--) {
        if (player->leaving) break;
        monster_type* m = &m_list[i];
        if (!m->r_idx) continue;
        if (m->status == MSTATUS_PET) {
            total_pets++;
            total_pet_levels += m->level;
        }
        if (m->mflag & MFLAG_BORN) {
            // A newborn loses only its mark in this pass and gains no energy until the next.
            m->mflag &= ~MFLAG_BORN;
            continue;
        }
        // The energy byte cannot wrap, whatever a savefile held.
        int energy = m->energy + energy_table[m->mspeed];
        m->energy = static_cast<byte>(energy > 255 ? 255 : energy);
        if (m->energy < 100) continue;
        // The remainder carries over: 95 plus a gain of 10 gives a turn and leaves 5.
        m->energy = static_cast<byte>(m->energy - 100);
        // The energy is already spent here, so distant or idle monsters do not save up turns for
        // when the player comes near.
        if (m->cdis >= 100) continue;
        if (!monster_acts(i, m)) continue;
        acting_monster_idx = static_cast<s16>(i);
        run_monster_turn(i);
        // Leaves the loop instead of returning, so the acting index is still reset below.
        if (!game_in_progress || player_dead) break;
        // The race is tested first because the turn may have freed the record.
        if (m_list[i].r_idx && (m_list[i].mflag & MFLAG_PARTIAL)) pay_pet_upkeep(i);
        if (player->leaving) break;
    }

    // 5-6.
    acting_monster_idx = 0;
    // The recall window is marked for redrawing only if the same race is still tracked and its
    // lore changed during the pass.
    if (recall && tracked_race == recall_race && !same_lore(before, lore_of(&r_info[recall_race])))
        player->window |= PW_MONSTER;
}
