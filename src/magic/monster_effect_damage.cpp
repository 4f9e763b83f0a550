// The rules of the elements and the damaging effect types against a monster: resistances,
// susceptibilities, damage scaling and the counters each type carries.
#include <cstring>

#include "foundation/random.h"
#include "magic/effect_types.h"
#include "magic/monster_hit.h"
#include "monsters/monster_flags.h"
#include "player/player_type.h"

namespace {

// Works out what an effect type does to one struck monster. apply_damage_effect_rule passes the
// hit to run_monster_effect with a table that pairs each type with a rule, and the rule edits the
// shared monster_hit: its damage, its message, its counters such as poison, cuts and stun, and
// what is learned of the race. The rules take no hit points themselves, though the slowing ones
// change the monster's speed at once. Many are built on element_hit, resisted_by or dispel, which
// name a flag word by its number; race_word turns that number, which must be 1 to 9, into the
// word.
const u32* race_word(const monster_race& r, int word) {
    const u32* words[9] = {&r.flags1, &r.flags2, &r.flags3, &r.flags4, &r.flags5,
                           &r.flags6, &r.flags7, &r.flags8, &r.flags9};
    return words[word - 1];
}

// Susceptibility first, then immunity; the counter the element carries doubles with the one and goes
// with the other.
void element_hit(monster_hit& h, int suscep_word, u32 suscep, u32 immune, int* counter) {
    // The two tests are independent, so a race with both flags goes through both: 90 damage
    // becomes 270 and then 30, the counter ends at 0 and the message is that of the immunity.
    if (*race_word(h.race, suscep_word) & suscep) {
        h.note = " is hit hard.";
        if (counter) *counter *= 2;
        h.dam *= 3;
        h.learn(suscep_word, suscep);
    }
    // Immunities are read from word 3 whatever word holds the susceptibility.
    if (h.race.flags3 & immune) {
        h.note = " resists a lot.";
        if (counter) *counter = 0;
        h.dam /= 9;
        h.learn(3, immune);
    }
}

void elec(monster_hit& h) {
    element_hit(h, 9, RF9_SUSCEP_ELEC, RF3_IM_ELEC, nullptr);
}
void acid(monster_hit& h) {
    element_hit(h, 9, RF9_SUSCEP_ACID, RF3_IM_ACID, nullptr);
}
void cold(monster_hit& h) {
    element_hit(h, 3, RF3_SUSCEP_COLD, RF3_IM_COLD, nullptr);
}
void fire(monster_hit& h) {
    element_hit(h, 3, RF3_SUSCEP_FIRE, RF3_IM_FIRE, nullptr);
}
void pois(monster_hit& h) {
    // The poison has to be rolled before element_hit, which doubles or clears it.
    if (rand_div_int(100) < 25) h.do_pois = hit_ring_roll(h, 11);
    element_hit(h, 9, RF9_SUSCEP_POIS, RF3_IM_POIS, &h.do_pois);
}
void ice(monster_hit& h) {
    // With r of 0 this gives 2 to 16, with r of 1 it gives 1 to 8.
    h.do_stun = (rand_div_int(15) + 2) / (h.r + 1);
    if (rand_div_int(100) < 33) h.do_cut = hit_ring_roll(h, 15);
    // Only the cut is handed over as the counter, so an immune race can still be stunned.
    element_hit(h, 3, RF3_SUSCEP_COLD, RF3_IM_COLD, &h.do_cut);
}

void unbreath(monster_hit& h) {
    if (rand_div_int(100) < 15) h.do_pois = hit_ring_roll(h, 11);
    if (h.race.flags3 & (RF3_NONLIVING | RF3_UNDEAD)) {
        h.note = " is immune.";
        h.do_pois = 0;
        h.dam = 0;
    }
}

void plain(monster_hit&) {}

// A resistance that only scales the damage, with its lore when the flag is a resistance of word 3.
void resisted_by(monster_hit& h, int word, u32 flag, int mult, bool lore) {
    // A race without the flag keeps its damage and its message untouched.
    if (!(*race_word(h.race, word) & flag)) return;
    h.note = " resists.";
    hit_resist(h, mult);
    if (lore) h.learn(word, flag);
}

void plasma(monster_hit& h) {
    resisted_by(h, 3, RF3_RES_PLAS, 3, true);
}
void disenchant(monster_hit& h) {
    resisted_by(h, 3, RF3_RES_DISE, 3, true);
}
void nexus(monster_hit& h) {
    resisted_by(h, 3, RF3_RES_NEXU, 3, true);
}
void time_rule(monster_hit& h) {
    // Breathing the element stands for resisting it; with lore off, the player learns nothing from
    // it.
    resisted_by(h, 4, RF4_BR_TIME, 3, false);
}

// Pushed two grids straight away from the player.
void knock_away(monster_hit& h) {
    // The factor of 10 leaves room to replace a zero offset by 1, which avoids a division by zero
    // while the direction still comes out straight.
    int ex = (h.m->fx - player->px) * 10, ey = (h.m->fy - player->py) * 10;
    if (!ex) ex = 1;
    if (!ey) ey = 1;
    auto sign = [](int v) { return v <= 0 ? -1 : 1; };
    h.do_knock = 2;
    h.knock_dx = h.knock_dy = 0;
    // An offset of 3 across and 1 down gives 20 / 30 = 0, a push sideways only. One of 1 and 1
    // gives 2 both ways and is pushed diagonally, and one of 1 across and 3 down is pushed only
    // down.
    if (ey * 2 / ex == 0) {
        h.knock_dx = sign(ex);
    } else if (ex * 2 / ey != 0) {
        h.knock_dx = sign(ex);
        h.knock_dy = sign(ey);
    } else {
        h.knock_dy = sign(ey);
    }
    h.note = " is thrown away.";
}

bool water_immune(const monster_hit& h) {
    const char* name = r_name ? r_name + h.race.name : "";
    // Both the glyph and the name must fit. Without the name table the name is empty and no
    // monster is immune.
    return h.race.d_char == 'E' && (name[0] == 'W' || std::strstr(name, "Unmaker"));
}

void water(monster_hit& h) {
    if (water_immune(h)) {
        h.note = " is immune.";
        h.dam = 0;
    } else {
        resisted_by(h, 3, RF3_RES_WATE, 3, true);
    }
}
void wave(monster_hit& h) {
    water(h);
    // The push comes after the water rule, so its message replaces the one about resisting, and a
    // monster that takes no damage is still thrown.
    if (h.who == 0) knock_away(h);
}

void lite(monster_hit& h) {
    // Breathing light is tested first, so such a race resists even if it is also hurt by light.
    if (h.race.flags4 & RF4_BR_LITE) {
        h.note = " resists.";
        hit_resist(h, 2);
    } else if (h.race.flags3 & RF3_HURT_LITE) {
        h.learn(3, RF3_HURT_LITE);
        h.note = " cringes from the light!";
        h.note_dies = " shrivels away in the light!";
        h.dam *= 2;
    }
}
void dark(monster_hit& h) {
    if ((h.race.flags4 & RF4_BR_DARK) || (h.race.flags3 & (RF3_ORC | RF3_HURT_LITE))) {
        h.note = " resists.";
        hit_resist(h, 2);
    }
}
void lite_weak(monster_hit& h) {
    // Weak light harms only races hurt by it, and at the damage given; for all others the hit is
    // emptied and goes unnoticed.
    if (h.race.flags3 & RF3_HURT_LITE) {
        h.obvious = true;
        h.learn(3, RF3_HURT_LITE);
        h.note = " cringes from the light!";
        h.note_dies = " shrivels away in the light!";
    } else {
        h.obvious = false;
        h.dam = 0;
    }
}

void shards(monster_hit& h) {
    if (rand_div_int(100) < 33) h.do_cut = hit_ring_roll(h, 15);
    // Resisting shards also cancels a cut rolled just above.
    if (h.race.flags4 & RF4_BR_SHAR) {
        h.note = " resists.";
        h.do_cut = 0;
        hit_resist(h, 3);
    }
}
void rocket(monster_hit& h) {
    if (rand_div_int(100) < 12) h.do_cut = hit_ring_roll(h, 15);
    if (h.race.flags4 & RF4_BR_SHAR) {
        h.note = " resists somewhat.";
        h.do_cut = 0;
        h.dam /= 2;
    }
}

void sound(monster_hit& h) {
    // A hit by a monster stuns without a draw. For the player the odds rise with level: 50 in 80
    // at level 20, certain from level 50.
    if (h.who > 0 || rand_div_int(100 - player->lev) < 50) h.do_stun = hit_ring_roll(h, 15);
    resisted_by(h, 4, RF4_BR_SOUN, 2, false);
}

void confusion(monster_hit& h) {
    // The confusion stays set in both branches below, which reduce only the damage.
    h.do_conf = hit_ring_roll(h, 15);
    if (h.race.flags4 & RF4_BR_CONF) {
        h.note = " resists.";
        hit_resist(h, 2);
    } else if (h.race.flags3 & RF3_NO_CONF) {
        h.note = " resists somewhat.";
        h.dam /= 2;
    }
}

void force(monster_hit& h) {
    // The player's force pushes and that of others stuns. A resistance found below replaces the
    // message but does not undo the push.
    if (h.who != 0) h.do_stun = (h.r + rand_div_int(15) + 1) / (h.r + 1);
    else knock_away(h);
    resisted_by(h, 4, RF4_BR_WALL, 3, false);
}

void inertia(monster_hit& h) {
    if (h.race.flags4 & RF4_BR_INER) {
        h.note = " resists.";
        hit_resist(h, 3);
    } else if (h.saves()) {
        h.obvious = false;
    } else {
        // The message is set even when the speed is already 60 or less and stays as it is.
        if (h.m->mspeed > 60) hit_change_speed(h.m, -10);
        h.note = " starts moving slower.";
    }
}

void chaos(monster_hit& h) {
    h.do_poly = true;
    h.do_conf = (h.r + rand_div_int(11) + 6) / (h.r + 1);
    // Races that breathe chaos always resist, demons one time in three. Resisting stops the
    // polymorph but leaves the confusion.
    if ((h.race.flags4 & RF4_BR_CHAO) || ((h.race.flags3 & RF3_DEMON) && rand_div_int(3) == 0)) {
        h.note = " resists.";
        h.do_poly = false;
        hit_resist(h, 3);
    }
}

void nether(monster_hit& h) {
    // The order decides for races with several flags: an evil undead takes nothing rather than
    // half.
    if (h.race.flags3 & RF3_UNDEAD) {
        h.note = " is immune.";
        h.learn(3, RF3_UNDEAD);
        h.dam = 0;
    } else if (h.race.flags3 & RF3_RES_NETH) {
        resisted_by(h, 3, RF3_RES_NETH, 3, true);
    } else if (h.race.flags3 & RF3_EVIL) {
        h.note = " resists somewhat.";
        h.dam /= 2;
        h.learn(3, RF3_EVIL);
    }
}

void gravity(monster_hit& h) {
    if (!hit_resists_teleport(h)) h.do_dist = 10;
    if (h.race.flags4 & RF4_BR_GRAV) {
        h.note = " resists.";
        h.do_dist = 0;
        hit_resist(h, 3);
        // Leaving here spares races that breathe gravity the slowing and the stun as well as the
        // teleport.
        return;
    }
    if (h.unique() || h.saves()) {
        h.obvious = false;
    } else {
        if (h.m->mspeed > 60) hit_change_speed(h.m, -10);
        h.note = " starts moving slower.";
    }
    h.do_stun = hit_gravity_stun(h);
    // This later verdict overrides the message and clears the stun, but the damage, the teleport
    // and any speed change made above remain.
    if (h.unique() || h.saves()) {
        h.do_stun = 0;
        h.note = " is unaffected!";
        h.obvious = false;
    }
}

void kill_wall(monster_hit& h) {
    if (h.race.flags3 & RF3_HURT_ROCK) {
        h.obvious = true;
        h.learn(3, RF3_HURT_ROCK);
        h.note = " loses some skin!";
        h.note_dies = " dissolves!";
    } else {
        h.obvious = false;
        h.dam = 0;
    }
}

void nuke(monster_hit& h) {
    // Immunity to poison also rules out the polymorph, which otherwise comes one time in three.
    if (h.race.flags3 & RF3_IM_POIS) resisted_by(h, 3, RF3_IM_POIS, 3, true);
    else if (rand_div_int(3) == 0) h.do_poly = true;
}

void holy_fire(monster_hit& h) {
    // Good is tested before evil, so a race with both flags is immune.
    if (h.race.flags3 & RF3_GOOD) {
        h.note = " is immune.";
        h.learn(3, RF3_GOOD);
        h.dam = 0;
    } else if (h.race.flags3 & RF3_EVIL) {
        h.note = " is hit hard.";
        h.learn(3, RF3_EVIL);
        h.dam *= 2;
    } else {
        h.note = " resists.";
        hit_resist(h, 3);
    }
}
void hell_fire(monster_hit& h) {
    if (!(h.race.flags3 & RF3_EVIL)) return;
    h.note = " is hit hard.";
    h.learn(3, RF3_EVIL);
    h.dam *= 2;
}

void disintegrate(monster_hit& h) {
    if (h.race.flags3 & RF3_HURT_ROCK) {
        h.learn(3, RF3_HURT_ROCK);
        h.note = " loses some skin!";
        h.note_dies = " evaporates!";
        h.dam *= 2;
    }
    // The unique's resistance works on damage that may just have been doubled: 80 against a unique
    // hurt by rock remover becomes 160 and then 20.
    if (!h.unique()) return;
    int l = rand_div_int(h.m->level + 10);
    if (rand_div_int(player->lev) < l) {
        h.note = " resists.";
        h.dam /= 8;
    }
}

// Dispelling: only races of the kind are touched, at full damage.
void dispel(monster_hit& h, u32 flag3) {
    if (!(h.race.flags3 & flag3)) {
        // The hit is marked as skipped, not just set to zero damage, and nothing is learned about
        // the race.
        h.skipped = true;
        return;
    }
    h.learn(3, flag3);
    h.obvious = true;
    hit_death_note(h);
}
void disp_undead(monster_hit& h) {
    dispel(h, RF3_UNDEAD);
}
void disp_evil(monster_hit& h) {
    dispel(h, RF3_EVIL);
}
void disp_demon(monster_hit& h) {
    dispel(h, RF3_DEMON);
}
void disp_good(monster_hit& h) {
    dispel(h, RF3_GOOD);
}
void disp_living(monster_hit& h) {
    if (h.race.flags3 & (RF3_UNDEAD | RF3_NONLIVING)) {
        h.skipped = true;
        return;
    }
    h.obvious = true;
    hit_death_note(h);
}
void disp_all(monster_hit& h) {
    hit_death_note(h);
}

void death_ray(monster_hit& h) {
    if (h.race.flags3 & (RF3_UNDEAD | RF3_NONLIVING)) {
        if (h.race.flags3 & RF3_UNDEAD) h.learn(3, RF3_UNDEAD);
        h.note = " is immune.";
        h.obvious = false;
        h.dam = 0;
        return;
    }
    bool struck = false;
    // A unique gets past this test one time in 888; for other monsters the number is not drawn at
    // all.
    if (!h.unique() || rand_div_int(888) == 665) {
        // Drawn one after another: the order of the draws is part of the rule.
        int extra = rand_div_int(10);
        // The added 1 keeps the bound above zero when both the damage and the extra are 0. With
        // 100 damage against level 30, a roll of 1 to at most 110 must reach 31 to 50.
        int roll = rand_div_int(h.dam + extra + 1) + 1;
        int against = rand_div_int(20) + h.m->level + 1;
        struck = roll >= against || rand_div_int(100) == 65;
    }
    if (struck) {
        // The damage given only helped the roll; a struck monster takes 6000 from a level 30
        // player.
        h.dam = player->lev * 200;
    } else {
        h.note = " resists!";
        h.obvious = false;
        h.dam = 0;
    }
}

void death(monster_hit& h) {
    h.dam = 32535;
    if (h.unique()) {
        h.note = " resists.";
        h.dam = 0;
    }
}

void implosion(monster_hit& h) {
    h.do_stun = hit_gravity_stun(h);
    // A unique or a monster that saves escapes the stun but still takes the damage.
    if (h.unique() || h.saves()) {
        h.do_stun = 0;
        h.note = " is unaffected!";
        h.obvious = false;
    }
    // Tested on its own, so a nonliving race loses the damage too, whatever the test above
    // decided.
    if (h.race.flags3 & RF3_NONLIVING) {
        h.do_stun = 0;
        h.note = " is unaffected!";
        h.obvious = false;
        h.dam = 0;
    }
}

// Types paired with plain have no resistance here and leave the hit as it came in. A new rule
// needs its row in this table to be reached.
constexpr monster_effect_row damage_rules[] = {
    {GF_ELEC, elec},
    {GF_POIS, pois},
    {GF_ACID, acid},
    {GF_COLD, cold},
    {GF_FIRE, fire},
    {GF_UNBREATH, unbreath},
    {GF_MISSILE, plain},
    {GF_ARROW, plain},
    {GF_MANA, plain},
    {GF_METEOR, plain},
    {GF_PLASMA, plasma},
    {GF_WAVE, wave},
    {GF_WATER, water},
    {GF_LITE, lite},
    {GF_DARK, dark},
    {GF_LITE_WEAK, lite_weak},
    {GF_SHARDS, shards},
    {GF_SOUND, sound},
    {GF_CONFUSION, confusion},
    {GF_FORCE, force},
    {GF_INERTIA, inertia},
    {GF_ICE, ice},
    {GF_CHAOS, chaos},
    {GF_NETHER, nether},
    {GF_DISENCHANT, disenchant},
    {GF_NEXUS, nexus},
    {GF_TIME, time_rule},
    {GF_GRAVITY, gravity},
    {GF_KILL_WALL, kill_wall},
    {GF_DISP_UNDEAD, disp_undead},
    {GF_DISP_EVIL, disp_evil},
    {GF_DISP_ALL, disp_all},
    {GF_DISP_DEMON, disp_demon},
    {GF_DISP_LIVING, disp_living},
    {GF_ROCKET, rocket},
    {GF_NUKE, nuke},
    {GF_DEATH_RAY, death_ray},
    {GF_HOLY_FIRE, holy_fire},
    {GF_HELL_FIRE, hell_fire},
    {GF_DISINTEGRATE, disintegrate},
    {GF_DISP_GOOD, disp_good},
    {GF_IMPLOSION, implosion},
    {GF_DEATH, death},
};
// Built at compile time, so looking up a rule needs no setup at run time.
constexpr auto damage_rule_by_type = index_monster_effects(damage_rules);

} // namespace

bool apply_damage_effect_rule(monster_hit& h) {
    return run_monster_effect(damage_rule_by_type, h);
}
