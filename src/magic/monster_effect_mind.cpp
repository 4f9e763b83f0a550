// The rules of the effect types that work on a monster's mind and body rather than its hit points:
// confusion, sleep, fear, stunning, slowing, psychic attacks and domination, with the backlash of
// corrupted minds.
#include <algorithm>

#include "foundation/messages.h"
#include "foundation/random.h"
#include "magic/effect_types.h"
#include "magic/monster_hit.h"
#include "magic/player_damage.h"
#include "monsters/monster_flags.h"
#include "monsters/monster_names.h"
#include "monsters/monster_sides.h"
#include "player/pending_work.h"
#include "player/player_type.h"
#include "player/timed_effects.h"

namespace {

// A confusion that NO_CONF or a save throws off.
void confusion_unless_resisted(monster_hit& h) {
    // The roll reads h.dam, so old_conf clears the damage after this helper returns, not before.
    // NO_CONF is tested ahead of saves(), so a race with that flag makes no saving throw and its
    // immunity goes into the lore.
    h.do_conf = hit_three_dice(h);
    if ((h.race.flags3 & RF3_NO_CONF) || h.saves()) {
        if (h.race.flags3 & RF3_NO_CONF) h.learn(3, RF3_NO_CONF);
        h.do_conf = 0;
        h.note = " is unaffected!";
        h.obvious = false;
    }
}
void stun_unless_saved(monster_hit& h) {
    // The stun is rolled first and withdrawn on a save. No race flag is consulted, so level
    // against h.dam decides alone.
    h.do_stun = hit_gravity_stun(h);
    if (h.saves()) {
        h.do_stun = 0;
        h.note = " is unaffected!";
        h.obvious = false;
    }
}

void old_slow(monster_hit& h) {
    // saves() weighs the monster's level against h.dam, so h.dam must keep its value until this
    // test is done.
    if (h.unique() || h.saves()) {
        h.note = " is unaffected!";
        h.obvious = false;
    } else {
        // The gate looks at the speed before the change: 61 still drops to 51, while 60 or less
        // stays as it is and gets the same note.
        if (h.m->mspeed > 60) hit_change_speed(h.m, -10);
        h.note = " starts moving slower.";
    }
    h.dam = 0;
}
void old_speed(monster_hit& h) {
    // The cap is tested before adding, so it can be overshot: with a base speed of 110, a current
    // speed of 120 is below 125 and becomes 130, and after that no more is added.
    if (h.m->mspeed < h.m->speed + 15) hit_change_speed(h.m, 10);
    h.note = " starts moving faster.";
    h.dam = 0;
}
void old_conf(monster_hit& h) {
    confusion_unless_resisted(h);
    h.dam = 0;
}
void old_sleep(monster_hit& h) {
    if ((h.race.flags3 & RF3_NO_SLEEP) || h.saves()) {
        if (h.race.flags3 & RF3_NO_SLEEP) h.learn(3, RF3_NO_SLEEP);
        h.note = " is unaffected!";
        h.obvious = false;
    } else {
        h.note = " falls asleep!";
        // The depth of sleep is fixed; h.dam matters here just for the saving throw.
        h.do_sleep = 500;
    }
    h.dam = 0;
}
void stasis(monster_hit& h) {
    // Uniques are exempt here, and NO_SLEEP gives no protection, the reverse of old_sleep.
    if (h.unique() || h.saves()) {
        h.note = " is unaffected!";
        h.obvious = false;
    } else {
        h.note = " is suspended!";
        h.do_sleep = 500;
    }
    h.dam = 0;
}
void stun(monster_hit& h) {
    stun_unless_saved(h);
    h.dam = 0;
}
void stun_conf(monster_hit& h) {
    // The two helpers make separate saving throws, so a monster can shake off one effect and
    // suffer the other. h.dam is left alone, so the hit also does its damage.
    confusion_unless_resisted(h);
    stun_unless_saved(h);
}
void stun_dam(monster_hit& h) {
    stun_unless_saved(h);
}
void conf_dam(monster_hit& h) {
    confusion_unless_resisted(h);
}

// Turning: only races of the kind are touched.
void turn(monster_hit& h, u32 flag3) {
    // A monster of another kind is marked skipped and left before any lore, roll or note.
    if (flag3 && !(h.race.flags3 & flag3)) {
        h.skipped = true;
        return;
    }
    // The kind is learnt before the saving throw, so a monster that saves still reveals it.
    h.learn(3, flag3);
    h.obvious = true;
    h.do_fear = hit_three_dice(h);
    if (h.saves()) {
        h.note = " is unaffected!";
        h.obvious = false;
        h.do_fear = 0;
    }
    h.dam = 0;
}
void turn_undead(monster_hit& h) {
    turn(h, RF3_UNDEAD);
}
void turn_evil(monster_hit& h) {
    turn(h, RF3_EVIL);
}
void turn_all(monster_hit& h) {
    h.do_fear = hit_three_dice(h);
    // The two exemptions come before saves(), so neither uniques nor NO_FEAR races roll. Unlike
    // turn, this covers every kind and teaches no lore.
    if (h.unique() || (h.race.flags3 & RF3_NO_FEAR) || h.saves()) {
        h.note = " is unaffected!";
        h.obvious = false;
        h.do_fear = 0;
    }
    h.dam = 0;
}
void fear(monster_hit& h) {
    h.obvious = false;
    // There is no saving throw: without NO_FEAR the fright always takes hold. With h.dam 40 it
    // lasts 0..19 + 20 + 1, that is 21 to 40.
    if (h.race.flags3 & RF3_NO_FEAR) h.note = " is unaffected.";
    else h.do_fear = rand_div_int(h.dam / 2) + h.dam / 2 + 1;
    h.dam = 0;
}

void telekinesis(monster_hit& h) {
    h.do_dist = 7;
    h.do_stun = hit_gravity_stun(h);
    // Resisting cancels the stun but not the push set in do_dist. With h.dam 50 the roll gives 6
    // to 55, so a monster of level 6 or less that is not unique cannot resist.
    if (h.unique() || h.m->level > rand_div_int(h.dam) + 6) {
        h.do_stun = 0;
        h.obvious = false;
    }
}

// A resisted backlash is kept apart from none at all because the attack is spent either way:
// psychic_attack clears the monster's damage for both of the last two results.
enum backlash_result { NO_BACKLASH, BACKLASH_RESISTED, BACKLASH_STRIKES };

// A powerful undead or demon may turn a mental attack back on the player.
backlash_result backlash(monster_hit& h) {
    // A player of level 40 gets no backlash from monsters of level 20 or below; against a higher
    // undead or demon it comes half the time.
    if (!(h.race.flags3 & (RF3_UNDEAD | RF3_DEMON)) || player->lev / 2 >= h.m->level || rand_div_int(2) != 0)
        return NO_BACKLASH;
    // The message below tells the story, so a note set earlier, such as " resists.", is dropped.
    h.note = nullptr;
    msg_printf("%^s%s corrupted mind backlashes your attack!", h.name, h.seen ? "'s" : "s");
    if (rand_div_int(100) < player->skill_sav) {
        msg_print("You resist the effects!");
        return BACKLASH_RESISTED;
    }
    return BACKLASH_STRIKES;
}

void take_backlash_hit(const monster_hit& h, int dam) {
    char killer[MONSTER_DESC_SIZE];
    describe_monster(killer, h.m, 136);
    take_hit(dam, killer);
}

void afraid_unless_fearless(monster_hit& h, int amount) {
    if (h.race.flags3 & RF3_NO_FEAR) h.note = " is unaffected.";
    else set_afraid(player->afraid + amount);
}

// The psychic blow turned back: d is the damage the resistance left.
void psi_backlash(monster_hit& h, int d) {
    take_backlash_hit(h, d);
    // The damage always lands, but three times in four nothing follows it; each of the four side
    // effects thus has one chance in sixteen.
    if (rand_div_int(4) != 0) return;
    switch (rand_div_int(4)) {
    case 0:
        set_confused(player->confused + 4 + rand_div_int(d));
        break;
    case 1:
        set_stun(player->stun + 1 + rand_div_int(d));
        break;
    case 2:
        afraid_unless_fearless(h, 4 + rand_div_int(d));
        break;
    default:
        if (!player->free_act) set_paralyzed(player->paralyzed + 1 + rand_div_int(d));
        break;
    }
}

void psi_drain_backlash(monster_hit& h, int d) {
    msg_print("Your psychic energy is drained!");
    int first = damroll(5, d) / 2;
    // The amount taken is rolled afresh in the other branch, so it can exceed csp even there; max
    // holds the result at zero.
    if (first >= player->csp) player->csp = 0;
    else player->csp = static_cast<s16>(std::max(player->csp - damroll(5, d) / 2, 0));
    player->redraw |= PR_MANA;
    take_backlash_hit(h, d);
}

// Both psychic types: immunity, then the resistance with its backlash; true when not resisted.
bool psychic_attack(monster_hit& h, void (*strikes)(monster_hit&, int)) {
    h.note_dies = " collapses, a mindless husk.";
    if (h.race.flags2 & RF2_EMPTY_MIND) {
        h.note = " is immune!";
        h.dam = 0;
        return false;
    }
    // The flags decide before the roll. Otherwise, with h.dam 30 the roll is 1 to 90, so a level
    // 46 monster resists on 1 to 45, half the time.
    bool resists = (h.race.flags2 & (RF2_STUPID | RF2_WEIRD_MIND)) || (h.race.flags3 & RF3_ANIMAL) ||
                   rand_div_int(3 * h.dam) + 1 < h.m->level;
    if (!resists) return true;
    h.note = " resists.";
    // The cut comes before the backlash, so the player is struck with the reduced value: 90
    // becomes 30, which hits either the player or the monster, never both.
    h.dam /= 3;
    backlash_result b = backlash(h);
    if (b == BACKLASH_STRIKES) strikes(h, h.dam);
    if (b != NO_BACKLASH) h.dam = 0;
    return false;
}

void psi(monster_hit& h) {
    // The result is ignored on purpose of the rule below: a resisted blow that kept some damage
    // can still bring a side effect, while immunity and backlash leave h.dam at 0 and stop there.
    psychic_attack(h, psi_backlash);
    if (h.dam <= 0 || rand_div_int(4) != 0) return;
    int amount = rand_div_int(h.dam) + 4;
    // One of the four counters is picked with equal odds; with h.dam 30 it is set to 4 to 33.
    int* effects[4] = {&h.do_conf, &h.do_stun, &h.do_fear, &h.do_sleep};
    *effects[rand_div_int(4)] = amount;
}

void psi_drain(monster_hit& h) {
    // Unlike psi, a resisted hit gives nothing here, even when a third of the damage remains.
    if (!psychic_attack(h, psi_drain_backlash) || h.dam <= 0) return;
    int gain = damroll(5, h.dam) / 4;
    msg_printf("You convert %s%s pain into psychic energy!", h.name, h.seen ? "'s" : "s");
    // The sum is capped at msp as an int before it is narrowed to s16.
    player->csp = static_cast<s16>(std::min(player->csp + gain, static_cast<int>(player->msp)));
    player->redraw |= PR_MANA;
}

void domination_backlash(monster_hit& h) {
    // No hit points are lost here, unlike psi_backlash; the strength comes from h.dam, which
    // domination clears afterwards.
    switch (rand_div_int(4)) {
    case 0:
        set_stun(player->stun + h.dam / 2);
        break;
    case 1:
        set_confused(player->confused + h.dam / 2);
        break;
    default:
        afraid_unless_fearless(h, h.dam);
        break;
    }
}

void domination(monster_hit& h) {
    // The player's domination has just angered a friend; it neither dominates nor hurts one.
    if (h.was_friend) {
        h.dam = 0;
        return;
    }
    if (h.unique() || (h.race.flags3 & RF3_NO_CONF) || h.saves()) {
        if (h.race.flags3 & RF3_NO_CONF) h.learn(3, RF3_NO_CONF);
        h.do_conf = 0;
        backlash_result b = backlash(h);
        if (b == BACKLASH_STRIKES) domination_backlash(h);
        // With a backlash, resisted or not, the player has already had a message, so the note
        // stays empty.
        if (b == NO_BACKLASH) {
            h.note = " is unaffected!";
            h.obvious = false;
        }
    } else if (h.dam > 29 && rand_div_int(100) + 1 < h.dam) {
        // Reached with h.dam of 30 or more and a roll of 1 to 100 below it: 50 succeeds 49 times
        // in 100, and 101 or more always.
        h.note = " is in your thrall!";
        h.m->status = MSTATUS_PET;
        hit_tamed_piety(h);
    } else {
        // A monster that failed its save but was not enthralled still suffers: stun or confusion
        // at half strength, one chance in four each, or fear at full strength half the time.
        switch (rand_div_int(4)) {
        case 0:
            h.do_stun = h.dam / 2;
            break;
        case 1:
            h.do_conf = h.dam / 2;
            break;
        default:
            h.do_fear = h.dam;
            break;
        }
    }
    h.dam = 0;
}

constexpr monster_effect_row mind_rules[] = {
    {GF_OLD_SPEED, old_speed},
    {GF_OLD_SLOW, old_slow},
    {GF_OLD_CONF, old_conf},
    {GF_OLD_SLEEP, old_sleep},
    {GF_TURN_UNDEAD, turn_undead},
    {GF_TURN_EVIL, turn_evil},
    {GF_TURN_ALL, turn_all},
    {GF_STASIS, stasis},
    {GF_STUN, stun},
    {GF_PSI, psi},
    {GF_PSI_DRAIN, psi_drain},
    {GF_TELEKINESIS, telekinesis},
    {GF_DOMINATION, domination},
    {GF_STUN_CONF, stun_conf},
    {GF_STUN_DAM, stun_dam},
    {GF_CONF_DAM, conf_dam},
    {GF_FEAR, fear},
};
// Built at compile time, so a row whose type is not below MONSTER_EFFECT_TYPES stops the build. If
// a type had two rows, the later would win.
constexpr auto mind_rule_by_type = index_monster_effects(mind_rules);

} // namespace

bool apply_mind_effect_rule(monster_hit& h) {
    return run_monster_effect(mind_rule_by_type, h);
}
