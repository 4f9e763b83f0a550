// The melee attack: the checks before any blow, then each weapon hand's blows, each with its hit test,
// damage, messages and after-effects, then fear and the quake. The blow steps are numbered as the
// attack is specified, so the long loop reads in its order.
#include "player/melee_attack.h"

#include <algorithm>
#include <cstring>

#include "cave/cave_grid.h"
#include "cave/disturb.h"
#include "cave/features.h"
#include "magic/earthquake.h"
#include "cave/level_quest.h"
#include "cave/level_state.h"
#include "cave/tracking.h"
#include "foundation/format.h"
#include "foundation/inkey.h"
#include "foundation/messages.h"
#include "foundation/random.h"
#include "foundation/script_host.h"
#include "game/game_state.h"
#include "gamedata/cave_info.h"
#include "gamedata/monster_info.h"
#include "gamedata/options.h"
#include "gamedata/startup_tables.h"
#include "magic/player_effects.h"
#include "magic/project.h"
#include "monsters/monster_flags.h"
#include "monsters/monster_list.h"
#include "monsters/monster_names.h"
#include "monsters/monster_place.h"
#include "monsters/monster_sides.h"
#include "monsters/monster_status.h"
#include "monsters/monster_type.h"
#include "gamedata/object_info.h"
#include "objects/object_flags.h"
#include "objects/pack.h"
#include "player/abilities.h"
#include "player/derived_helpers.h"
#include "player/gods.h"
#include "player/hit_tests.h"
#include "player/blow_projection.h"
#include "player/martial_arts.h"
#include "player/melee_damage.h"
#include "player/monster_body_attack.h"
#include "player/monster_death.h"
#include "player/pending_work.h"
#include "magic/player_damage.h"
#include "player/player_type.h"
#include "foundation/quarks.h"
#include "player/skills.h"
#include "player/timed_effects.h"

namespace {

// The state one attack keeps across its blows.
struct attack_state {
    // Index into m_list. A polymorph gives the target a new index, so code that runs after
    // chaos_polymorph has to look the monster up again from here.
    int m_idx;
    // dead means that no more blows may follow: it is also set when the target has merely left its
    // grid after the timed projection. backstab lasts for one blow, hit or miss, while
    // stab_fleeing holds for the whole attack. quake is only noted here and goes off after the
    // last blow.
    bool fear = false, dead = false, backstab = false, stab_fleeing = false, quake = false;
    // 0 for none, 1 drains life, 2 brings the quake, 3 confuses, 4 teleports the monster away, 5
    // polymorphs it.
    int chaos_effect = 0;
    // drain_base holds the monster's hit points from before the blow, 0 when nothing is to be
    // drained. drain_left is the healing still allowed, 100 points for the whole attack and shared
    // by its hands.
    s32 drain_base = 0, drain_left = 100;
    bool drain_said = false;
    u32 blow_special = 0;
    char name[80] = "";
};

// Compares the index and not just whether the grid is occupied, so a different monster that has
// taken the grid does not count as the target.
bool grid_has_monster(int y, int x, int m_idx) {
    return cave_grid && cave_grid[y][x].m_idx == m_idx;
}

// False when no blow is struck.
bool attack_allowed(attack_state& a, monster_type* m, const monster_race* r) {
    player_type& p = *player;
    // A negative body number is raised to 0 so that it can index r_info.
    int body = std::max<int>(p.body_monster, 0);
    if (r_info && body < max_r_idx && (r_info[body].flags1 & RF1_NEVER_BLOW)) {
        msg_print("You cannot attack in this form!");
        return false;
    }
    // This must come before csleep is cleared below, or no sleeping monster could be backstabbed.
    // Sleep is tested first, so a monster both asleep and afraid gives the backstab.
    if (skill_value(SKILL_BACKSTAB) && m->ml) {
        if (m->csleep)
            a.backstab = true;
        else if (m->monfear)
            a.stab_fleeing = true;
    }
    // From here on the monster is awake, even if one of the checks below refuses the attack.
    m->csleep = 0;
    describe_monster(a.name, m, 0);
    if (r->flags7 & RF7_IM_MELEE) {
        msg_printf("%^s is immune to melee attacks.", a.name);
        return false;
    }
    if (m->ml) {
        track_monster_race(m->r_idx, m->ego);
        track_monster_health(a.m_idx);
    }
    // Holding back needs a monster that is seen and a player free of stun, confusion and image.
    // Otherwise the blows go ahead, and strike_once angers the monster once it has survived a hit.
    if (is_friend(m) >= 0 && m->ml && !p.stun && !p.confused && !p.image) {
        const object_type* w = player_slot_object(INVEN_WIELD);
        // The single quotes are part of the compared name. Only the first weapon slot is looked
        // at, whatever hand strikes later.
        if (w && w->art_name && std::strcmp(quark_str(w->art_name), "'Stormbringer'") == 0) {
            msg_printf("Your black blade greedily attacks %s!", a.name);
        } else {
            msg_printf("You stop to avoid hitting %s.", a.name);
            return false;
        }
    }
    // Both protections end as soon as the refusals above are passed, even when fear then stops the
    // attack.
    if (p.invuln) set_invuln(0);
    if (p.disrupt_shield) set_disrupt_shield(0);
    if (p.afraid) {
        if (m->ml)
            msg_printf("You are too afraid to attack %s!", a.name);
        else
            msg_print("There is something scary in your way!");
        return false;
    }
    return true;
}

// Half the calls leave the effect as it was. Of all calls, 20% give effect 1 (two of five values
// in the other half), about 0.1% effect 2, about 27% effect 3, and about 1.5% each effects 4 and
// 5.
void draw_chaos_effect(attack_state& a) {
    if (rand_div_int(2)) return;
    if (1 + rand_div_int(5) < 3)
        a.chaos_effect = 1;
    else if (rand_div_int(250) == 0)
        a.chaos_effect = 2;
    else if (rand_div_int(10))
        a.chaos_effect = 3;
    else
        a.chaos_effect = rand_div_int(2) ? 4 : 5;
}

// For a weapon: backstabs, the quake, criticals and dazing, deep cuts, the damage bonus.
int weapon_damage(attack_state& a, monster_type* m, const monster_race* r, object_type* w, int k,
                  bool vorpal) {
    player_type& p = *player;
    // The scaled skill is a percentage added to the slain and branded dice: with k 20 and a scaled
    // skill of 50, k becomes 30. It comes before the critical, which therefore works on the raised
    // damage.
    if (a.backstab)
        k += get_skill_scale(SKILL_BACKSTAB, 100) * k / 100;
    else if (a.stab_fleeing)
        k += get_skill_scale(SKILL_BACKSTAB, 70) * k / 100;
    // The threshold of 50 is tested after the stab bonus but before the critical and the flat
    // bonuses. With impact a smaller blow still has one chance in seven, while chaos effect 2
    // needs neither.
    if ((p.impact && (k > 50 || rand_div_int(7) == 0)) || a.chaos_effect == 2) a.quake = true;
    bool critical = false;
    k = critical_melee(w->weight, w->to_h, k, w->tval, &critical);
    // Dazing depends on the critical flag just filled in by critical_melee, so it cannot move
    // above that call. The weapon must also be hafted and weigh more than 50, and the race must
    // have neither of the two breath flags.
    if (rand_div_int(100) < get_skill(SKILL_STUN) && w->tval == TV_HAFTED && w->weight > 50 && critical &&
        !(r->flags4 & (RF4_BR_SOUN | RF4_BR_WALL)) && k > 0) {
        int stun;
        if (m->stunned) {
            msg_printf("%^s is more dazed.", a.name);
            // A monster already dazed gains at half the scale, but on top of what it has. If the
            // fresh scale gives 30, a first daze is 50, while a monster at 40 goes to 15 + 40 + 10
            // = 65.
            stun = get_skill_scale(SKILL_STUN, 30) + m->stunned + 10;
        } else {
            msg_printf("%^s is dazed.", a.name);
            stun = get_skill_scale(SKILL_STUN, 60) + 20;
        }
        // The cap of 200 also keeps the sum within the byte it is stored in.
        m->stunned = byte(std::min(stun, 200));
    }
    if (vorpal) {
        msg_printf("Your weapon cuts deep into %s!", a.name);
        // base stays fixed, so the damage grows by equal steps and does not keep doubling. The
        // first step is certain and each further one has a chance of one in four: 20 becomes 40,
        // then perhaps 60. The clamp holds every sum within 16 bits.
        int base = k;
        do
            k = clamp_s16(s64(k) + base);
        while (rand_div_int(4) == 0);
    }
    if (p.praying && p.pgod == GOD_TULKAS) {
        // The difference is a percentage: a wisdom value of 80 against a level 30 monster succeeds
        // half the time. At zero or below it cannot succeed, and the bonuses then count once.
        if (rand_div_int(100) < wisdom_scale(130) - m->level) {
            if (p.grace > 1000) {
                msg_print("You feel the hand of Tulkas helping your blow.");
                k += 2 * (w->to_d + p.to_d_melee);
            } else {
                k += w->to_d + p.to_d_melee;
            }
        } else {
            k += w->to_d + p.to_d_melee;
        }
    } else {
        // The flat bonus is added last, so neither the critical nor the deep cuts multiply it.
        k += w->to_d;
    }
    return k;
}

// Called before the damage is taken off, so the hit points it prints are those from before the
// blow.
void hit_message(const attack_state& a, const monster_type* m, const monster_race* r, int k) {
    if (a.backstab) {
        char race[80];
        monster_race_desc(race, m->r_idx, m->ego);
        msg_printf("You cruelly stab the helpless, sleeping %s!", race);
    } else if (a.stab_fleeing) {
        char race[80];
        monster_race_desc(race, m->r_idx, m->ego);
        msg_printf("You backstab the fleeing %s!", race);
    } else if (race_symbol_in(*r, "vwjmelX,.*")) {
        msg_printf("You hit %s.", a.name);
    } else {
        char words[80];
        // The blow is measured against full hit points, not those left: 30 damage to a monster of
        // 120 is 25 percent. The 64-bit product cannot overflow, and a maximum of 0 counts as 100
        // percent instead of dividing by zero.
        damage_words(m->maxhp > 0 ? int(s64(k) * 100 / m->maxhp) : 100, words, sizeof(words));
        // words is itself the format. This relies on damage_words delivering exactly one "%s" and
        // no other conversion.
        msg_printf(words, a.name);
    }
    if (wizard) msg_printf("You do %d (out of %d) damage.", k, int(m->hp));
}

// Runs only when the monster has survived the blow, since strike_once returns earlier on a kill. A
// drop from 90 to 60 hit points drains 30 and heals 4d5, cut down to what is left of the
// allowance.
void drain_life(attack_state& a, const monster_type* m) {
    if (!a.drain_base) return;
    s32 drained = a.drain_base - m->hp;
    // Moving the base down to the present hit points keeps the same loss from being counted twice.
    a.drain_base = m->hp;
    if (drained <= 0) return;
    int heal = damroll(4, drained / 6);
    if (cheat_xtra) msg_printf("Draining left: %d", int(a.drain_left));
    if (!a.drain_left) return;
    heal = std::min<int>(heal, a.drain_left);
    a.drain_left -= heal;
    if (!a.drain_said) {
        msg_printf("Your weapon drains life from %s!", a.name);
        a.drain_said = true;
    }
    hp_player(heal);
}

// Either the glowing hands or chaos effect 3 can bring this about. The glow is used up by the hit
// even when the monster then turns out unaffected.
void confusing_touch(attack_state& a, monster_type* m, monster_race* r) {
    if (!player->confusing && a.chaos_effect != 3) return;
    if (player->confusing) {
        player->confusing = 0;
        msg_print("Your hands stop glowing.");
    }
    if (r->flags3 & RF3_NO_CONF) {
        if (m->ml) r->r_flags3 |= RF3_NO_CONF;
        // The monster's level is its percentage chance to shrug this off, so from level 100 on it
        // cannot be confused this way.
        msg_printf("%^s is unaffected.", a.name);
    } else if (rand_div_int(100) < m->level) {
        msg_printf("%^s is unaffected.", a.name);
    } else {
        msg_printf("%^s appears confused.", a.name);
        // With combat skill 20 the roll adds 0 to 3, so a monster at 5 goes to between 15 and 18.
        // The inner maximum gives the roll a range of at least 1 when the skill is 0, and 255 is
        // the most a byte holds.
        m->confused =
            byte(std::min(m->confused + 10 + rand_div_int(std::max(get_skill(SKILL_COMBAT), 1)) / 5, 255));
    }
}

// The chaotic polymorph, only on plain floor and against a monster of low enough level.
void chaos_polymorph(attack_state& a) {
    monster_type* m = &m_list[a.m_idx];
    const monster_race* r = monster_effective_race(m);
    const cave_type& c = cave_grid[m->fy][m->fx];
    if (!f_info || !(f_info[c.feat].flags1 & FF1_FLOOR) || c.feat == FEAT_MON_TRAP) return;
    // A level 45 monster escapes half the time, and one of level 90 or more always does.
    if (1 + rand_div_int(90) <= m->level) return;
    if ((r->flags1 & RF1_UNIQUE) || (r->flags4 & RF4_BR_CHAO) || (m->mflag & MFLAG_QUEST)) {
        msg_printf("%^s is unaffected.", a.name);
        return;
    }
    int n = polymorph_monster_at(m->fy, m->fx);
    if (!n) {
        msg_printf("%^s resists.", a.name);
        return;
    }
    msg_printf("%^s changes!", a.name);
    // Without the new index, the grid test would take the target for gone and end the blows. Fear
    // is cleared because it belonged to the monster that was replaced.
    a.m_idx = n;
    a.fear = false;
    describe_monster(a.name, &m_list[n], 0);
}

// Curses, clones and the player's own bonus.
int after_damage(attack_state& a, int k, u32 f4) {
    player_type& p = *player;
    monster_type* m = &m_list[a.m_idx];
    if (p.praying && p.pgod == GOD_MELKOR && script_has_function("get_level")) {
        int level = exec_lua("return get_level(MELKOR_CURSE, 100)");
        if (level >= 10) {
            // The chance falls with the monster's level: a wisdom value of 10 and curse level 20
            // against level 40 give 10 * 20 / 40 = 5 percent. It is at least 1, and a level 0
            // monster is divided by 1.
            int chance = std::max(1, wisdom_scale(30) * level / std::max<int>(1, m->level));
            if (p.grace > 5000 && rand_div_int(100) < chance)
                exec_lua(format_shared("do_melkor_curse(%d)", a.m_idx));
        }
    }
    if ((f4 & TR4_CLONE) && rand_div_int(100) < 30) {
        msg_printf("Oh no ! Your weapon clones %^s!", a.name);
        breed_monster(a.m_idx, false, true);
    }
    // The player's own bonus counts for bare hands as well as weapons. The floor of 0 keeps a
    // large penalty from turning the blow into healing.
    return std::max(k + p.to_d + p.to_d_melee, 0);
}

// True only when none of the marks is present that lead to the other two branches of
// nazgul_weapon_check.
bool plain_weapon(const object_type* w) {
    return !w->name2 && !w->name2b && w->tval != TV_RANDART && !w->name1 && !w->art_name &&
           !(k_info && w->k_idx < max_k_idx && (k_info[w->k_idx].flags3 & TR3_NORM_ART));
}

// counter is the loop variable of strike_with_hand, so setting it to the number of blows ends that
// hand's loop after the present blow.
void destroy_wielded(int slot, int* counter, int blows, const char* text) {
    msg_print(text);
    inven_item_increase(slot, -1);
    inven_item_optimize(slot);
    *counter = blows;
}

// Ringwraiths: mundane weapons do nothing to them and may be destroyed, and they may call upon the soul.
void nazgul_weapon_check(int* dam, int* counter, int blows, int hand, const monster_race* r, object_type* w) {
    if (!(r->flags7 & RF7_NAZGUL) || !w) return;
    // The flags are read before anything else because destroy_wielded may empty the slot w points
    // at. Nothing below reads w once the weapon has been destroyed.
    u32 f1 = object_flag_word(w, 0), f5 = object_flag_word(w, 4);
    bool mundane = !(f1 & (TR1_SLAY_EVIL | TR1_SLAY_UNDEAD)) && !(f5 & TR5_KILL_UNDEAD);
    bool destroyable = !(f5 & TR5_RES_MORGUL);
    int slot = INVEN_WIELD + hand;
    const char* impervious = "The Ringwraith is IMPERVIOUS to the mundane weapon.";
    bool artifact = w->tval == TV_RANDART || w->name1 || w->art_name ||
                    (k_info && w->k_idx < max_k_idx && (k_info[w->k_idx].flags3 & TR3_NORM_ART));
    // A plain weapon that has TR5_RES_MORGUL matches none of the three branches, so it keeps both
    // its damage and its place in the slot.
    if (plain_weapon(w) && destroyable) {
        *dam = 0;
        destroy_wielded(slot, counter, blows, "Your weapon *DISINTEGRATES*!");
    } else if (w->name2 || w->name2b) {
        if (mundane) msg_print(impervious), *dam = 0;
        if (destroyable && rand_div_int(100) < 25)
            destroy_wielded(slot, counter, blows, "Your weapon is destroyed !");
    } else if (artifact) {
        if (mundane) msg_print(impervious), *dam = 0;
        apply_disenchant(slot);
        // An artifact is destroyed once in a thousand hits, against one in four for the branch
        // above, but each hit here also calls apply_disenchant on its slot.
        if (destroyable && rand_div_int(1000) == 0)
            destroy_wielded(slot, counter, blows, "Your weapon is destroyed !");
    }
    // The damage is tested after the branches above, so a blow they brought to zero cannot bring
    // on the Black Breath.
    if (*dam && rand_div_int(100) < 25) {
        msg_print("Your foe calls upon your soul!");
        msg_print("You feel the Black Breath slowly draining you of life...");
        player->black_breath = 1;
    }
}

// While the weapon's timed projection runs, each weapon blow also sends it at the target's grid; false
// when the target is no longer there afterwards.
bool timed_projection(const attack_state& a) {
    const player_type& p = *player;
    if (p.tim_project <= 0) return true;
    const monster_type* m = &m_list[a.m_idx];
    // The grid is noted before the projection, which may kill the target or move it; the test at
    // the end has to ask about the old grid.
    int y = m->fy, x = m->fx;
    // Going through u16 keeps a negative stored flag word from filling the upper bits of the
    // 32-bit flags.
    blow_project(0, p.tim_project_rad, y, x, p.tim_project_dam, p.tim_project_gf,
                 u32(u16(p.tim_project_flag)) | PROJECT_JUMP);
    return grid_has_monster(y, x, a.m_idx) && m_list[a.m_idx].r_idx;
}

// One blow of a hand; false when the hand's blows end (the monster died or went away).
bool strike_once(attack_state& a, object_type* w, int hand, int chance, int* counter, int blows_allowed) {
    // Taken before nazgul_weapon_check can push the counter to its end; the energy refund below
    // needs the true count.
    int blows_made = *counter + 1;
    player_type& p = *player;
    monster_type* m = &m_list[a.m_idx];
    monster_race* r = monster_effective_race(m);
    // A miss returns true, so the hand goes on to its next blow, but the chance of a backstab is
    // spent.
    if (!test_hit_norm(chance, m->ac, m->ml)) {
        play_sound(2);
        a.backstab = false;
        msg_printf("You miss %s.", a.name);
        return true;
    }
    play_sound(1);
    // The base passed to martial_arts_blow. With the mastery style and an empty hand it stays 1,
    // and only the player's own bonus is added.
    int k = 1;
    u32 f1 = w ? object_flag_word(w, 0) : 0, f4 = w ? object_flag_word(w, 3) : 0;
    // The draw has to come before the drain base is set, because effect 1 switches the drain on
    // for this same blow.
    if (f1 & TR1_CHAOTIC) draw_chaos_effect(a);
    if ((f1 & TR1_VAMPIRIC) || a.chaos_effect == 1)
        a.drain_base = (r->flags3 & (RF3_UNDEAD | RF3_NONLIVING)) ? 0 : m->hp;
    bool vorpal = (f1 & TR1_VORPAL) && rand_div_int(6) == 0;
    if (p.melee_style != SKILL_MASTERY)
        k = martial_arts_blow(k, m, &a.blow_special);
    else if (w) {
        // The slay multiplies only the dice. A roll of 10 with multiplier 3 gives 30, a stab bonus
        // of 50 percent makes it 45, and a weapon bonus of 8 makes 53 when there is no critical,
        // deep cut or help from Tulkas.
        k = weapon_damage(a, m, r, w, slay_brand_damage(w, damroll(w->dd, w->ds), m, &a.blow_special),
                          vorpal);
        if (!timed_projection(a)) {
            a.dead = true;
            return false;
        }
        nazgul_weapon_check(&k, counter, blows_allowed, hand, r, w);
        // A weapon the Ringwraith destroyed is gone: it clones nothing.
        if (!player_slot_object(INVEN_WIELD + hand)) f4 = 0;
    }
    k = after_damage(a, k, f4);
    hit_message(a, m, r, k);
    a.backstab = false;
    // Bleeding and poison go on before the damage, while m still stands for a living monster.
    if (a.blow_special) apply_bleed_poison(m, a.blow_special, k);
    if (monster_take_hit(a.m_idx, k, &a.fear, nullptr)) {
        // A kill with blows to spare gives back the unused share: if the second of five blows
        // kills, an energy use of 100 becomes 40. The count is that of the present hand.
        if (has_ability(AB_SPREAD_BLOWS) && blows_made < blows_allowed && energy_use)
            energy_use = energy_use * blows_made / blows_allowed;
        a.dead = true;
        return false;
    }
    // Reached only by a monster that lived through the hit. A neutral one changes to
    // MSTATUS_NEUTRAL_M, while a friendly one goes through change_side.
    if (m->status == MSTATUS_NEUTRAL) {
        msg_printf("%^s gets angry!", a.name);
        m->status = MSTATUS_NEUTRAL_M;
    } else if (is_friend(m) > 0) {
        msg_printf("%^s gets angry!", a.name);
        change_side(m);
    }
    touch_monster_auras(a.m_idx);
    drain_life(a, m);
    confusing_touch(a, m, r);
    // The teleport waits until the auras, the drain and the touch are done. Returning false ends
    // this hand, and the grid test in melee_attack_grid then stops the others.
    if (a.chaos_effect == 4) {
        msg_printf("%^s disappears!", a.name);
        teleport_away(a.m_idx, 50);
        return false;
    }
    // Must stay last: afterwards m and r may describe a monster that has been replaced.
    if (a.chaos_effect == 5) chaos_polymorph(a);
    return true;
}

// One weapon hand against the monster on the attacked grid (y, x).
void strike_with_hand(attack_state& a, int hand, int y, int x, int max_blows) {
    player_type& p = *player;
    object_type* w = player_slot_object(INVEN_WIELD + hand);
    int bonus = p.to_h + p.to_h_melee + (w ? w->to_h : 0);
    // Each point of to-hit bonus is worth three of skill: skill 60 with bonuses of 10 in all gives
    // a chance of 90.
    int chance = p.skill_thn + bonus * 3;
    // Only this hand is given up; the caller still goes on to the next one.
    if (w && (object_flag_word(w, 3) & TR4_NEVER_BLOW)) {
        msg_print("You can't attack with that weapon.");
        return;
    }
    int blows = p.num_blow;
    if (max_blows >= 0 && max_blows < blows) blows = max_blows;
    // n is handed down by address so that a destroyed weapon can end the loop. The grid is tested
    // before each blow because the previous one may have moved the monster.
    for (int n = 0; n < blows && !a.dead && grid_has_monster(y, x, a.m_idx); n++) {
        if (!strike_once(a, w, hand, chance, &n, blows)) break;
        // A destroyed weapon leaves the slot empty; the loop counter then ends the hand's blows.
        w = player_slot_object(INVEN_WIELD + hand);
    }
}

} // namespace

void touch_monster_auras(int m_idx) {
    player_type& p = *player;
    monster_type* m = &m_list[m_idx];
    // Read once: the effective race may be a shared record that the damage below rewrites.
    const u32 auras = monster_effective_race(m)->flags2;
    // Rolled once and used for both auras. A level 52 monster rolls 3d4, from 52 / 26 + 1 and 52 /
    // 17 + 1.
    int d = damroll(m->level / 26 + 1, m->level / 17 + 1);
    char killer[80];
    describe_monster(killer, m, 0x88);
    if ((auras & RF2_AURA_FIRE) && !p.immune_fire) {
        msg_print("You are suddenly very hot!");
        int dam = d;
        // Opposition and resistance each cut the damage to a third, rounded up, and they stack: 25
        // becomes 9, then 3. Sensitivity comes last and works on the reduced value, so that 3
        // would become 10.
        if (p.oppose_fire) dam = (dam + 2) / 3;
        if (p.resist_fire) dam = (dam + 2) / 3;
        if (p.sensible_fire) dam = (dam + 2) * 2;
        take_hit(dam, killer);
        monster_lore_race(m)->r_flags2 |= RF2_AURA_FIRE;
        process_pending_flags();
    }
    if ((auras & RF2_AURA_ELEC) && !p.immune_elec) {
        int dam = d;
        if (p.oppose_elec) dam = (dam + 2) / 3;
        if (p.resist_elec) dam = (dam + 2) / 3;
        msg_print("You get zapped!");
        take_hit(dam, killer);
        monster_lore_race(m)->r_flags2 |= RF2_AURA_ELEC;
        process_pending_flags();
    }
}

void melee_attack_grid(int y, int x, int max_blows) {
    if (!cave_grid || !cave_grid[y][x].m_idx) return;
    attack_state a;
    a.m_idx = cave_grid[y][x].m_idx;
    monster_type* m = &m_list[a.m_idx];
    const monster_race* r = monster_effective_race(m);
    disturb(0, 0);
    if (!attack_allowed(a, m, r)) return;
    const monster_race* body = player_body_race();
    // A body without weapon parts uses its own attacks, unless the style is SKILL_HAND. When there
    // is no body race, the weapon path is taken.
    if (body && !body->body_parts[BODY_WEAPON] && player->melee_style != SKILL_HAND) {
        body_monster_attack(a.m_idx, &a.fear, &a.dead, y, x);
    } else {
        // The worn race's weapons: race 0 of the monster races stands for the player's own body.
        int worn = std::max<int>(player->body_monster, 0);
        // Styles other than mastery strike with one hand only, however many weapon parts the worn
        // body has.
        int hands = 1;
        if (player->melee_style == SKILL_MASTERY && r_info && worn < max_r_idx)
            hands = r_info[worn].body_parts[BODY_WEAPON];
        // A monster teleported away ends the blows of every hand, not only of the one that sent it.
        for (int j = 0; j < std::max(hands, 1) && !a.dead && grid_has_monster(y, x, a.m_idx); j++)
            strike_with_hand(a, j, y, x, max_blows);
        // The blows may have polymorphed or moved the target: the symbiote strikes whoever lives there.
        int here = cave_grid[y][x].m_idx;
        if (!a.dead && here && m_list[here].hp > 0) symbiote_attack(here, &a.fear, &a.dead, y, x);
    }
    // Looked up again, since a polymorph may have changed the index after m was first set.
    m = &m_list[a.m_idx];
    if (!a.dead && a.fear && m->ml) {
        play_sound(3);
        msg_printf("%^s flees in terror!", a.name);
    }
    // Held back until the blows are over, so that it cannot shift the grid under them. It is left
    // out on quest levels and at level 0.
    if (a.quake && !get_level_quest(dun_level) && dun_level) earthquake(player->py, player->px, 10);
}
