// Monster melee: monsters hitting the player, a symbiote its host, and monsters each other.
#include "monsters/monster_melee.h"

#include <cstring>

#include "cave/cave_grid.h"
#include "cave/disturb.h"
#include "cave/level_quest.h"
#include "cave/level_state.h"
#include "cave/tracking.h"
#include "foundation/check.h"
#include "foundation/colors.h"
#include "foundation/inkey.h"
#include "foundation/message_ring.h"
#include "foundation/messages.h"
#include "foundation/random.h"
#include "game/game_end_state.h"
#include "game/game_state.h"
#include "gamedata/options.h"
#include "gamedata/startup_tables.h"
#include "magic/earthquake.h"
#include "magic/fetch.h"
#include "magic/project.h"
#include "magic/swap_position.h"
#include "magic/teleport.h"
#include "monsters/blow_effects.h"
#include "monsters/monster_flags.h"
#include "monsters/monster_level.h"
#include "monsters/monster_list.h"
#include "monsters/monster_melee_tables.h"
#include "monsters/monster_names.h"
#include "monsters/monster_place.h"
#include "monsters/monster_sides.h"
#include "player/experience.h"
#include "player/luck.h"
#include "player/monster_death.h"
#include "player/pending_work.h"
#include "player/player_type.h"
#include "player/skills.h"
#include "player/timed_effects.h"

namespace {

// Resolves the blows a monster lands on the player, and those a symbiote lands on its host. Both
// paths walk up to four blow slots, stop at the first empty one, roll to hit, try the player's
// protections, then roll damage, pass a blow_hit to apply_blow_effect and add a cut or stun. The
// steps change the shared player, m_list and r_info records directly, so a blow can end the player
// or the monster itself. The monster path therefore checks again before each blow that its slot
// still holds the same race. Recall counters are updated along the way.
bool hit_against(int power, int level, int armour, int luck_term) {
    int k = rand_div_int(100);
    // One roll in ten ignores armour: 0 to 4 hits and 5 to 9 misses, so neither side ever reaches
    // certainty.
    if (k < 10) return k < 5;
    int i = power + 3 * level;
    // With power 60 and level 20 the die has 120 sides; armour 80 counts as 60, so half the rolls
    // hit. A positive luck term shrinks the die and makes a hit less likely.
    return i > 0 && rand_div_int(i - luck_term) + 1 > armour * 3 / 4;
}

// Indexed by critical level 0 to 6; the wound is the base plus a draw below the roll. Level 3 cuts
// for 21 to 40, level 0 for nothing.
const int cut_base[7] = {0, 1, 6, 21, 51, 101, 300};
const int cut_roll[7] = {0, 5, 5, 20, 50, 100, 0};
const int stun_base[7] = {0, 1, 11, 21, 31, 41, 100};
const int stun_roll[7] = {0, 5, 10, 20, 30, 40, 0};

// The cut or stun a blow with both marks and this damage leaves.
void critical_wound(bool cut, bool stun, int dice, int sides, int damage) {
    // A blow marked for both leaves only one of them, chosen by an even draw.
    if (cut && stun) {
        if (rand_div_int(100) >= 50) stun = false;
        else cut = false;
    }
    if (!cut && !stun) return;
    int c = blow_critical_level(dice, sides, damage);
    if (cut) {
        // Levels above 6 lie outside the tables and get a fixed 500. A roll entry of 0 skips the
        // draw, so level 6 is exactly 300.
        int k = c > 6 ? 500 : cut_base[c] + (cut_roll[c] ? rand_div_int(cut_roll[c]) : 0);
        // The new wound adds to the cut the player already has.
        if (k) set_cut(player->cut + k);
    } else {
        int k = c > 6 ? 200 : stun_base[c] + (stun_roll[c] ? rand_div_int(stun_roll[c]) : 0);
        if (k) set_stun(player->stun + k);
    }
}

// The method's words against the player; the INSULT, MOAN and SHOW lines are drawn here.
const char* player_blow_text(int method, const char* race_name, bool always_moan) {
    switch (method) {
    case RBM_INSULT: return blow_insults[rand_div_int(8)];
    case RBM_MOAN:
        // always_moan is tested first, so a symbiote, which passes an empty race name, draws from
        // the moans.
        if (!always_moan && std::strstr(race_name, "Verlinde, the Science Student"))
            return blow_giggles[rand_div_int(3)];
        return blow_moans[rand_div_int(4)];
    case RBM_SHOW: return rand_div_int(3) == 0 ? blow_songs[0] : blow_songs[1];
    // A null result means no line is printed; the blow still takes effect.
    default: return method > 0 && method < RBM_COUNT ? blow_methods[method].player_text : nullptr;
    }
}

void count_blow_lore(monster_race* lore, int i, bool visible, bool obvious, int damage) {
    if (!visible) return;
    // A blow that did nothing counts only once the counter is past 10: a miss leaves 10 alone but
    // turns 11 into 12. The counter stops at 255 instead of wrapping.
    if ((obvious || damage || lore->r_blows[i] > 10) && lore->r_blows[i] < 255) lore->r_blows[i]++;
}

bool monster_alive(int m_idx, int r_idx) {
    // The slot may have been emptied or given to another race since r_idx was saved, so both cases
    // read as dead.
    return m_list[m_idx].r_idx == r_idx && r_idx != 0;
}

// The player's auras and mystic shield against a touching blow; false when they killed the monster.
bool player_defences(int m_idx, const monster_race* r, monster_race* lore, bool visible) {
    // Each hit below can delete the monster, so the function returns at once on a kill and later
    // steps never read a dead record.
    monster_type* m = &m_list[m_idx];
    char name[MONSTER_DESC_SIZE];
    bool fear = false;
    describe_monster(name, m, 0);
    if (player->sh_fire) {
        // An immune monster takes no damage, but the player learns the immunity if the monster is
        // seen.
        if (r->flags3 & RF3_IM_FIRE) {
            if (visible) lore->r_flags3 |= RF3_IM_FIRE;
        } else {
            msg_printf("%^s is suddenly very hot!", name);
            if (monster_take_hit(m_idx, damroll(2, 6), &fear, " turns into a pile of ash.")) return false;
        }
    }
    if (player->sh_elec) {
        if (r->flags3 & RF3_IM_ELEC) {
            if (visible) lore->r_flags3 |= RF3_IM_ELEC;
        } else {
            msg_printf("%^s gets zapped!", name);
            if (monster_take_hit(m_idx, damroll(2, 6), &fear, " turns into a pile of cinder.")) return false;
        }
    }
    if (!player->shield) return true;
    int dice = player->shield_opt2, sides = player->shield_opt3;
    // The bash asks for no resistance, unlike the plain fire shield below.
    if (player->shield_opt & SHIELD_COUNTER) {
        msg_printf("%^s gets bashed by your mystic shield!", name);
        if (monster_take_hit(m_idx, damroll(dice, sides), &fear, " is bashed by your mystic shield.")) return false;
    }
    // The greater fire burns even monsters immune to fire; the plain one spares them.
    bool burns = (player->shield_opt & SHIELD_GREAT_FIRE) ||
                 ((player->shield_opt & SHIELD_FIRE) && !(r->flags3 & RF3_IM_FIRE));
    if ((player->shield_opt & SHIELD_FIRE) && (r->flags3 & RF3_IM_FIRE) && visible)
        lore->r_flags3 |= RF3_IM_FIRE;
    if (burns) {
        msg_printf("%^s gets burned by your fiery shield!", name);
        if (monster_take_hit(m_idx, damroll(dice, sides), &fear, " is burned by your fiery shield.")) return false;
    }
    // The roll must exceed the monster's level, so level 30 needs at least 31. Uniques are never
    // scared this way.
    if ((player->shield_opt & SHIELD_FEAR) && !(r->flags1 & RF1_UNIQUE) && damroll(dice, sides) - m->level > 0) {
        msg_printf("%^s gets scared away!", name);
        // Fear grows by the number of dice and is held to 200, so it fits the byte it is stored
        // in.
        int f = m->monfear + dice;
        m->monfear = (byte)(f > 200 ? 200 : f);
    }
    return true;
}

// Black Breath from the undead and the Nazgul.
void black_breath_check(const monster_type* m, const monster_race* r) {
    bool strikes = false;
    if (r->flags7 & RF7_NAZGUL) {
        // One chance in four per landed blow, whatever the monster's level.
        strikes = rand_div_int(100) < 25 && !player->protundead;
    } else {
        // An undead unique of level 35 strikes once in 265 blows. From level 40 a unique that
        // fails this draw gets a second one below, at 1 in 450 less its level.
        if (m->level >= 35 && (r->flags3 & RF3_UNDEAD) && (r->flags1 & RF1_UNIQUE) &&
            rand_div_int(300 - m->level) == 0 && !player->protundead)
            strikes = true;
        else if (m->level >= 40 && (r->flags3 & RF3_UNDEAD) && rand_div_int(450 - m->level) == 0 &&
                 !player->protundead)
            strikes = true;
    }
    if (!strikes) return;
    msg_print("Your foe calls upon your soul!");
    msg_print("You feel the Black Breath slowly draining you of life...");
    player->black_breath = TRUE;
}

// The prayer and protection checks that stop a blow before it lands; true when it is stopped.
bool blow_turned_aside(const monster_race* r, monster_race* lore, int rlev, bool visible, const char* name) {
    if (player->pgod == GOD_ERU && player->praying) {
        int g = player->grace > 50000 ? 50000 : player->grace;
        // Grace of 50000 against level 50 leaves 35000, so just under 35 in 100 evil blows are
        // stopped.
        g -= rlev * 300;
        if (rand_div_int(100000) + 1 < g && (r->flags3 & RF3_EVIL)) {
            lore->r_flags3 |= RF3_EVIL;
            msg_printf("The hand of Eru Iluvatar stops %s blow.", name);
            return true;
        }
    }
    // A monster above the player's level is never repelled. At player level 30 the draw must
    // exceed 20, which is 79 chances in 100; from level 51 it always succeeds.
    if (player->protevil > 0 && (r->flags3 & RF3_EVIL) && player->lev >= rlev &&
        rand_div_int(100) + player->lev > 50) {
        if (visible) lore->r_flags3 |= RF3_EVIL;
        msg_printf("%^s is repelled.", name);
        return true;
    }
    if (player->protgood > 0 && (r->flags3 & RF3_GOOD) && player->lev >= rlev &&
        rand_div_int(100) + player->lev > 50) {
        if (visible) lore->r_flags3 |= RF3_GOOD;
        msg_printf("%^s is repelled.", name);
        return true;
    }
    return false;
}

} // namespace

bool test_hit_player(int power, int level) {
    // Only the player's side brings luck into the roll; monsters defend with a luck term of 0.
    return hit_against(power, level, player->ac + player->to_a, luck(-10, 10));
}

bool test_hit_monster(int power, int level, int armour) {
    return hit_against(power, level, armour, 0);
}

// Works from how close the damage came to the dice's maximum, then from its size; the result has
// no upper limit, so callers must handle levels above 6.
int blow_critical_level(int dice, int sides, int damage) {
    int max = dice * sides;
    // The damage must reach about 95% of the maximum: 4d6 has a maximum of 24 and needs 22.
    if (damage < max * 19 / 20) return 0;
    // Below 20, the damage is also its own percentage chance: 12 passes 12 times in 100, and 0
    // never does.
    if (damage < 20 && rand_div_int(100) >= damage) return 0;
    // A perfect roll is worth one level more: 24 from 4d6 gives 4 or higher, while 23 starts at 3.
    int k = damage == max ? 1 : 0;
    if (damage >= 20)
        while (rand_div_int(100) < 2) k++;
    if (damage > 45) return k + 6;
    if (damage > 33) return k + 5;
    if (damage > 25) return k + 4;
    if (damage > 18) return k + 3;
    if (damage > 11) return k + 2;
    return k + 1;
}

// True means the exchange was entered, even if each blow missed; the early returns are the cases
// where the monster does not attack.
bool monster_attack_player(int m_idx, int divis) {
    VYRE_ASSERT(divis >= 1);
    // Keeps the damage division below from dividing by zero or turning damage negative.
    if (divis < 1) divis = 1;
    monster_type* m = &m_list[m_idx];
    const int r_idx = m->r_idx;
    // The effective race may be the shared scratch record: keep a copy for the whole exchange.
    const monster_race r = *monster_effective_race(m);
    // Recall is written to the race's own record, since the effective race above is only a local
    // copy.
    monster_race* lore = &r_info[r_idx];
    if (r.flags1 & RF1_NEVER_BLOW) return false;
    if (is_friend(m) >= 0) {
        // A controlled monster that moves into the player trades places instead of striking.
        if (m->mflag & MFLAG_CONTROL) swap_position(m->fy, m->fx);
        return false;
    }
    if ((r.flags7 & RF7_MORTAL) && player->fate_no_mortal) return false;

    // A monster of level 0 fights as level 1.
    const int rlev = m->level >= 1 ? m->level : 1;
    char name[MONSTER_DESC_SIZE], killer[MONSTER_DESC_SIZE];
    describe_monster(name, m, 0);
    describe_monster(killer, m, 0x88);
    const char* race_name = r_name + lore->name;
    bool thief = false, fear = false, exploded = false;

    for (int i = 0; i < 4; i++) {
        // Checked before each blow because the previous one may have removed the monster, killed
        // the player or started a change of level.
        if (!monster_alive(m_idx, r_idx) || player_dead || player->leaving) break;
        const monster_blow blow = m->blow[i];
        if (!blow.method) break;
        bool visible = m->ml != 0;
        // An unknown method falls back to row 0, which has no text and no marks, but the blow is
        // still resolved.
        int method = blow.method < RBM_COUNT ? (int)blow.method : 0;
        // A blow without an effect needs no roll and always lands.
        bool hit = blow.effect == RBE_NONE || test_hit_player(blow_effect_power(blow.effect, false), rlev);
        bool obvious = false;
        int damage = 0;
        if (!hit) {
            // Relies on the enum order: only methods from RBM_HIT to RBM_CHARGE announce a miss.
            if (method >= RBM_HIT && method <= RBM_CHARGE && visible) {
                disturb(1, 0);
                msg_printf("%^s misses you.", name);
            }
            count_blow_lore(lore, i, visible, obvious, damage);
            continue;
        }
        disturb(1, 0);
        // A dodge chance of 40 against level 30 leaves 15 in 100. Dodged and repelled blows skip
        // the recall counter.
        int dodge = player->dodge_chance - rlev * 5 / 6;
        if (dodge > 0 && rand_div_int(100) < dodge) {
            msg_printf("You dodge %s attack!", name);
            continue;
        }
        if (blow_turned_aside(&r, lore, rlev, visible, name)) continue;
        const blow_method_info& info = blow_methods[method];
        const char* text = player_blow_text(method, race_name, false);
        if (text) msg_printf("%^s %s", name, text);
        if (info.sound) play_sound(info.sound);
        black_breath_check(m, &r);

        obvious = true;
        damage = damroll(blow.d_dice, blow.d_side) / divis;
        // The effect may rewrite obvious and thief in this record, so both are read back after the
        // call.
        blow_hit h = {m_idx, r_idx, damage, rlev, player->ac + player->to_a, killer, m->fy, m->fx,
                      false, obvious, false};
        apply_blow_effect(blow.effect, &h);
        obvious = h.obvious;
        // Theft is remembered across blows, and the escape waits until the loop is done.
        thief = thief || h.thief;
        // The wound compares divided damage with the full dice: 4d6 halved gives 12 at most, under
        // the 22 needed, so it leaves none.
        critical_wound(info.cut, info.stun, blow.d_dice, blow.d_side, damage);

        if (method == RBM_EXPLODE) {
            play_sound(64);
            // One point more than its hit points takes the monster below zero. If it survives, the
            // blow goes on as usual.
            if (monster_take_hit(m_idx, m->hp + 1, &fear, nullptr)) {
                exploded = true;
                break;
            }
        }
        // False means the monster died of touching the player, so the blow is not counted and
        // nothing more may use the record.
        if (info.touch && !player_defences(m_idx, &r, lore, visible)) break;
        count_blow_lore(lore, i, visible, obvious, damage);
    }

    bool alive = monster_alive(m_idx, r_idx);
    // A thief that died of its blow or of the player's defences has nowhere to flee.
    if (thief && alive && !exploded) {
        msg_print("The thief flees laughing!");
        teleport_away(m_idx, 45);
    }
    if (player_dead && lore->r_deaths < 32767) lore->r_deaths++;
    if (alive && m->ml && fear) {
        play_sound(3);
        msg_printf("%^s flees in terror!", name);
    }
    return true;
}

bool symbiote_attack_host(int race) {
    // The race comes as a bare index, so it is checked before r_info is read; no monster record
    // exists for a symbiote.
    if (race <= 0 || race >= max_r_idx) return false;
    monster_race* r = &r_info[race];
    if (r->flags1 & RF1_NEVER_BLOW) return false;
    const int rlev = r->level >= 1 ? r->level : 1;
    char name[80], killer[80];
    std::snprintf(name, sizeof(name), "%s", symbiote_name(true));
    std::snprintf(killer, sizeof(killer), "%s", symbiote_name(false));

    for (int i = 0; i < 4; i++) {
        if (player_dead || player->leaving) break;
        const monster_blow blow = r->blow[i];
        if (!blow.method) break;
        int method = blow.method < RBM_COUNT ? (int)blow.method : 0;
        // The true argument selects the symbiote's own power for RBE_ABOMINATION.
        bool hit = blow.effect == RBE_NONE || test_hit_player(blow_effect_power(blow.effect, true), rlev);
        bool obvious = false;
        int damage = 0;
        if (!hit) {
            if (method >= RBM_HIT && method <= RBM_CHARGE) {
                disturb(1, 0);
                msg_printf("%s misses you.", name);
            }
            count_blow_lore(r, i, true, obvious, damage);
            continue;
        }
        disturb(1, 0);
        // The host keeps the protections from evil and good, but gets no dodge and no help from
        // prayer here.
        if (player->protevil > 0 && (r->flags3 & RF3_EVIL) && player->lev >= rlev &&
            rand_div_int(100) + player->lev > 50) {
            r->r_flags3 |= RF3_EVIL;
            msg_printf("%s is repelled.", name);
            continue;
        }
        if (player->protgood > 0 && (r->flags3 & RF3_GOOD) && player->lev >= rlev &&
            rand_div_int(100) + player->lev > 50) {
            r->r_flags3 |= RF3_GOOD;
            msg_printf("%s is repelled.", name);
            continue;
        }
        const blow_method_info& info = blow_methods[method];
        const char* text = player_blow_text(method, "", true);
        if (text) msg_printf("%s %s", name, text);
        if (info.sound) play_sound(info.sound);
        obvious = true;
        damage = damroll(blow.d_dice, blow.d_side);
        // Monster index 0 and the player's own square stand in for an attacker on the map.
        blow_hit h = {0, race, damage, rlev, player->ac + player->to_a, killer, player->py, player->px,
                      true, obvious, false};
        apply_blow_effect(blow.effect, &h);
        obvious = h.obvious;
        critical_wound(info.cut, info.stun, blow.d_dice, blow.d_side, damage);
        if (info.touch) {
            // The host's auras do not hurt the symbiote; touching them only teaches its
            // immunities.
            if (player->sh_fire && (r->flags3 & RF3_IM_FIRE)) r->r_flags3 |= RF3_IM_FIRE;
            if (player->sh_elec && (r->flags3 & RF3_IM_ELEC)) r->r_flags3 |= RF3_IM_ELEC;
        }
        count_blow_lore(r, i, true, obvious, damage);
    }
    if (player_dead && r->r_deaths < 32767) r->r_deaths++;
    return true;
}
