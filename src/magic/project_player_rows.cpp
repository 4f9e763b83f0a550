// The effect types on the player: resistances, timed effects, stat and experience loss, pack damage.
#include "magic/project_player_rows.h"

#include "cave/level_state.h"
#include "cave/dungeon_flags.h"
#include "foundation/hooks.h"
#include "foundation/messages.h"
#include "foundation/random.h"
#include "game/game_state.h"
#include "magic/effect_types.h"
#include "magic/elemental_damage.h"
#include "magic/player_damage.h"
#include "magic/player_effects.h"
#include "magic/player_polymorph.h"
#include "magic/player_side_effects.h"
#include "magic/projection.h"
#include "magic/self_knowledge.h"
#include "magic/teleport.h"
#include "monsters/monster_list.h"
#include "player/experience.h"
#include "player/pending_work.h"
#include "player/player_type.h"
#include "player/timed_effects.h"

namespace {

bool one_in(int n) {
    return rand_div_int(n) == 0;
}

// Adds 1 to n to the stun already there, so repeated hits build up.
void stun(int n) {
    set_stun(player->stun + 1 + rand_div_int(n));
}

// The range grows with damage up to a ceiling: 60 damage gives stun(25), and from 90 upwards it
// stays at stun(35).
void sound_stun(int dam) {
    stun(dam < 91 ? dam / 3 + 5 : 35);
}

// The divisor runs from 7 to 12, so a k of 6 or less lowers any damage large enough to survive
// rounding. With k 6, 120 damage becomes 102 at most and 60 at least.
int resisted(int dam, int k) {
    return dam * k / (rand_div_int(6) + 7);
}

// A player who is already blind gets no extension, so the new blindness lasts 3 to 7.
void blind_unless_protected() {
    if (!player->blind && !player->resist_blind) set_blind(player->blind + 3 + rand_div_int(5));
}

// With hold_life, 75 rolls in 100 lose nothing and the rest lose the smaller amount. At 10000
// experience, lose_life(5000, 500) takes 5000 + 200 without it and 500 + 20 with it. The division
// comes first, so the share counts whole hundreds or whole thousands.
void lose_life(int base, int held_base) {
    if (player->hold_life && rand_div_int(100) <= 74) {
        msg_print("You keep hold of your life force!");
    } else if (player->hold_life) {
        msg_print("You feel your life slipping away!");
        lose_exp(held_base + player->exp / 1000 * 2);
    } else {
        msg_print("You feel your life draining away!");
        lose_exp(base + player->exp / 100 * 2);
    }
}

// This row and the next three scale nothing themselves: the elemental function gets the damage as
// it stands, with the killer text.
void row_elec(player_hit& h) {
    elec_dam(h.dam, h.killer);
}
void row_acid(player_hit& h) {
    acid_dam(h.dam, h.killer);
}
void row_cold(player_hit& h) {
    cold_dam(h.dam, h.killer);
}
void row_fire(player_hit& h) {
    fire_dam(h.dam, h.killer);
}
void row_damage(player_hit& h) {
    player_hit_damage(h);
}

// Each protection cuts the damage to a third, rounded up, and the two stack: 90 becomes 30 with
// one and 10 with both. Either one alone also prevents the constitution loss and the poisoning.
void row_pois(player_hit& h) {
    if (player->resist_pois) h.dam = (h.dam + 2) / 3;
    if (player->oppose_pois) h.dam = (h.dam + 2) / 3;
    bool unprotected = !player->resist_pois && !player->oppose_pois;
    if (unprotected && one_in(32)) do_dec_stat(A_CON, 2);
    if (!player_hit_damage(h)) return;
    // Poison adds 10 plus a roll below the damage, so 40 damage adds 10 to 49.
    if (unprotected) set_poisoned(player->poisoned + 10 + rand_div_int(h.dam));
}

void row_plasma(player_hit& h) {
    if (!player_hit_damage(h)) return;
    // The two branches meet: 40 damage gives 40 * 3 / 4 + 5 = 35, the ceiling for anything larger.
    if (!player->resist_sound) stun(h.dam < 41 ? h.dam * 3 / 4 + 5 : 35);
    if (!player->resist_fire && !player->oppose_fire && !player->immune_fire)
        inven_damage(fire_can_destroy, 3);
}

// No resistance lowers the damage here; sound and confusion resistance only stop their own side
// effect. The pack is at risk one time in five whatever the player resists.
void row_water(player_hit& h) {
    if (!player->resist_sound) stun(40);
    if (!player->resist_conf) set_confused(player->confused + 6 + rand_div_int(5));
    if (one_in(5)) inven_damage(cold_can_destroy, 3);
    player_hit_damage(h);
}

void row_lite(player_hit& h) {
    if (!player->resist_lite)
        blind_unless_protected();
    else
        h.dam = resisted(h.dam, 4);
    // Tripling follows the resistance, so the two combine: 70 damage is first cut to between 23
    // and 40, then becomes 69 to 120.
    if (player->sensible_lite) {
        msg_print("The light scorches your flesh!");
        h.dam *= 3;
    }
    if (!player_hit_damage(h)) return;
    // The timer is cleared directly, so the row itself has to ask for the map, the monsters and
    // the overhead window to be refreshed.
    if (player->tim_wraith) {
        player->tim_wraith = 0;
        msg_print("The light forces you out of your incorporeal shadow form.");
        player->redraw |= PR_MAP;
        player->update |= PU_MONSTERS;
        player->window |= PW_OVERHEAD;
    }
}

void row_dark(player_hit& h) {
    if (!player->resist_dark)
        blind_unless_protected();
    else
        h.dam = resisted(h.dam, 4);
    // In wraith form the damage heals instead. Resistance has already scaled it, so a resistant
    // wraith gains less, and an unresistant one can still be blinded.
    if (player->wraith_form)
        hp_player(h.dam);
    else
        player_hit_damage(h);
}

void row_shards(player_hit& h) {
    // Without resistance the cut grows by the full damage; with it there is no cut and the damage
    // is scaled.
    if (!player->resist_shard)
        set_cut(player->cut + h.dam);
    else
        h.dam = resisted(h.dam, 6);
    // The roll is made only for a resistant player, whose pack is still hit one time in 13.
    if (!player->resist_shard || one_in(13)) inven_damage(cold_can_destroy, 2);
    player_hit_damage(h);
}

void row_sound(player_hit& h) {
    if (!player->resist_sound)
        sound_stun(h.dam);
    else
        h.dam = resisted(h.dam, 5);
    if (!player->resist_sound || one_in(13)) inven_damage(cold_can_destroy, 2);
    player_hit_damage(h);
}

void row_confusion(player_hit& h) {
    if (player->resist_conf)
        h.dam = resisted(h.dam, 5);
    else
        set_confused(player->confused + 11 + rand_div_int(20));
    player_hit_damage(h);
}

// Zero counts as negative, but aim_knock_back replaces a zero difference with 1 before asking.
int sign_of(int v) {
    return v <= 0 ? -1 : 1;
}

// The push away from the monster: horizontal, diagonal or vertical by the slope towards the player.
void aim_knock_back(player_hit& h, const monster_type& m) {
    // Scaling by ten keeps the 1 that replaces a zero small beside a real step, so a straight line
    // stays straight and nothing divides by zero.
    int ex = (player->px - m.fx) * 10, ey = (player->py - m.fy) * 10;
    if (ex == 0) ex = 1;
    if (ey == 0) ey = 1;
    h.knock_dy = h.knock_dx = 0;
    // Integer division yields 0 when one distance is more than twice the other. Five columns and
    // two rows give 40 / 50 = 0, a horizontal push; three and two give 1 and 3, a diagonal; one
    // and three give 20 / 30 = 0 in the second test, a vertical push.
    if (ey * 2 / ex == 0) {
        h.knock_dx = sign_of(ex);
    } else if (ex * 2 / ey != 0) {
        h.knock_dx = sign_of(ex);
        h.knock_dy = sign_of(ey);
    } else {
        h.knock_dy = sign_of(ey);
    }
    h.knock = true;
}

void row_force(player_hit& h) {
    if (!player->resist_sound) {
        stun(20);
        // The push needs the monster's position, so its slot must be live. Any other source stuns
        // without a push, and the damage is then dealt below.
        if (h.who > 0 && m_list && h.who < max_m_idx && m_list[h.who].r_idx) aim_knock_back(h, m_list[h.who]);
    }
    // A knock-back deals the damage itself, once the push is known.
    if (!h.knock) player_hit_damage(h);
}

void row_inertia(player_hit& h) {
    set_slow(player->slow + 4 + rand_div_int(4));
    player_hit_damage(h);
}

// Damage comes first, so a dead character's pack is left alone. Fire immunity spares only what
// fire destroys; the second loss still happens.
void row_meteor(player_hit& h) {
    if (!player_hit_damage(h)) return;
    if (!player->resist_shard || one_in(13)) {
        if (!player->immune_fire) inven_damage(fire_can_destroy, 2);
        inven_damage(cold_can_destroy, 2);
    }
}

void row_ice(player_hit& h) {
    cold_dam(h.dam, h.killer);
    // cold_dam is not used for a result here, so death is read from player_dead before any side
    // effect.
    if (player_dead) return;
    if (!player->resist_shard) set_cut(player->cut + damroll(5, 8));
    if (!player->resist_sound) stun(15);
    bool unprotected = !player->resist_cold && !player->oppose_cold;
    // Cold immunity rules the loss out; resistance or opposition lowers it to one time in twelve;
    // with none of them it is certain.
    if (!player->immune_cold && (unprotected || one_in(12))) inven_damage(cold_can_destroy, 3);
}

void row_chaos(player_hit& h) {
    if (player->resist_chaos) h.dam = resisted(h.dam, 6);
    if (!player->resist_conf) set_confused(player->confused + 10 + rand_div_int(20));
    if (!player->resist_chaos) set_image(player->image + 1 + rand_div_int(10));
    // Either nether or chaos resistance prevents the life loss, while the confusion above depends
    // on confusion resistance alone.
    if (!player->resist_neth && !player->resist_chaos) lose_life(5000, 500);
    if (!player->resist_chaos || one_in(9)) {
        inven_damage(elec_can_destroy, 2);
        inven_damage(fire_can_destroy, 2);
    }
    player_hit_damage(h);
}

// Immunity still goes through the damage call, with 0. An unprotected player takes full damage and
// loses life before it is dealt.
void row_nether(player_hit& h) {
    if (player->immune_neth)
        h.dam = 0;
    else if (player->resist_neth)
        h.dam = resisted(h.dam, 6);
    else
        lose_life(200, 200);
    player_hit_damage(h);
}

void row_disenchant(player_hit& h) {
    if (!player->resist_disen)
        apply_disenchant(0);
    else
        h.dam = resisted(h.dam, 6);
    player_hit_damage(h);
}

void row_nexus(player_hit& h) {
    // Only a monster index is passed on; every other source becomes 0.
    if (!player->resist_nexus)
        apply_nexus(h.who > 0 ? h.who : 0);
    else
        h.dam = resisted(h.dam, 6);
    player_hit_damage(h);
}

// Indexed by the same k as stat_cur, so the words must stay in the order of the stat indices.
const char* const time_stat_words[STAT_COUNT] = {"strong", "bright", "wise", "agile", "hardy", "beautiful"};

// Keeps three quarters, rounded down, and never less than 3: 18 becomes 13, and 3 stays 3. The
// caller must raise PU_BONUS afterwards.
void time_drain_stat(int k) {
    int v = player->stat_cur[k] * 3 / 4;
    player->stat_cur[k] = s16(v < 3 ? 3 : v);
}

void row_time(player_hit& h) {
    if (player->resist_continuum) {
        h.dam = resisted(h.dam, 4);
        msg_print("You feel as if time is passing you by.");
    } else {
        // Ten equal rolls: 0 to 4 take experience, 5 to 8 drain one stat, and 9 drains them all.
        int v = rand_div_int(10);
        if (v < 5) {
            msg_print("You feel life has clocked back.");
            lose_exp(100 + player->exp / 100 * 2);
        } else if (v < 9) {
            int k = rand_div_int(STAT_COUNT);
            msg_printf("You're not as %s as you used to be...", time_stat_words[k]);
            time_drain_stat(k);
            player->update |= PU_BONUS;
        } else {
            msg_print("You're not as powerful as you used to be...");
            for (int k = 0; k < STAT_COUNT; k++)
                time_drain_stat(k);
            player->update |= PU_BONUS;
        }
    }
    player_hit_damage(h);
}

void row_gravity(player_hit& h) {
    // On a level that forbids teleporting the whole row is skipped, damage included.
    if (level_flags2 & DF2_NO_TELEPORT) return;
    msg_print("Gravity warps around you.");
    // When the projection is meant to affect its caster, the damage becomes the teleport distance
    // and nothing else happens.
    if (project_affect_self) {
        teleport_player(h.dam);
        return;
    }
    teleport_player(5);
    if (!player->ffall) set_slow(player->slow + 4 + rand_div_int(4));
    if (!player->resist_sound && !player->ffall) sound_stun(h.dam);
    // ffall cuts the damage to two thirds, so 90 becomes 60. The stun above can use the full
    // figure because it applies only without ffall.
    if (player->ffall) h.dam = h.dam * 2 / 3;
    if (!player->ffall || one_in(13)) inven_damage(cold_can_destroy, 2);
    player_hit_damage(h);
}

void row_old_heal(player_hit& h) {
    hp_player(h.dam);
}
void row_old_speed(player_hit&) {
    set_fast(player->fast + 1 + rand_div_int(5), 10);
}
void row_old_slow(player_hit&) {
    set_slow(player->slow + 4 + rand_div_int(4));
}
// The damage is the duration, and free_act blocks it; row_stasis does the same without that check.
void row_old_sleep(player_hit& h) {
    if (!player->free_act) set_paralyzed(player->paralyzed + h.dam);
}

void row_rocket(player_hit& h) {
    if (!player->resist_sound) stun(20);
    // Resistance trades the cut for half damage: 100 damage is either 100 with a cut of 50, or 50
    // with no cut.
    if (!player->resist_shard)
        set_cut(player->cut + h.dam / 2);
    else
        h.dam /= 2;
    if (!player->resist_shard || one_in(12)) inven_damage(cold_can_destroy, 3);
    player_hit_damage(h);
}

void row_nuke(player_hit& h) {
    // Each protection leaves about two fifths, and they stack: 100 becomes 202 / 5 = 40, then 82 /
    // 5 = 16.
    if (player->resist_pois) h.dam = (2 * h.dam + 2) / 5;
    if (player->oppose_pois) h.dam = (2 * h.dam + 2) / 5;
    // Either protection ends the row once the damage is dealt, so poison, metamorphosis and pack
    // loss reach only an unprotected survivor.
    if (!player_hit_damage(h) || player->resist_pois || player->oppose_pois) return;
    set_poisoned(player->poisoned + 10 + rand_div_int(h.dam));
    if (one_in(5)) {
        msg_print("You undergo a freakish metamorphosis!");
        // Nested in the one in five above, this makes polymorph_self a 1 in 20 result and
        // corrupt_player a 3 in 20 one.
        if (one_in(4))
            polymorph_self();
        else
            corrupt_player();
    }
    if (one_in(6)) inven_damage(acid_can_destroy, 2);
}

void row_make_glyph(player_hit& h) {
    set_shield(player->shield + h.dam, 50, 0, 0, 0);
}
void row_stasis(player_hit& h) {
    set_paralyzed(player->paralyzed + h.dam);
}
// Replaces the damage after project_player's cap and ring division, so neither the strength of the
// projection nor the distance matters.
void row_death_ray(player_hit& h) {
    h.dam = 32000;
    player_hit_damage(h);
}
void row_psi(player_hit& h) {
    set_tim_esp(player->tim_esp + h.dam);
}
void row_identify(player_hit&) {
    self_knowledge(nullptr);
}
void row_raise(player_hit&) {
    restore_level();
}

struct player_row {
    int typ;
    const char* hit_line;
    void (*apply)(player_hit&);
};

// The search takes the first match, so a second row for the same typ would never run. A type left
// out of the table goes to script_row.
const player_row player_rows[] = {
    {.typ = GF_ELEC, .hit_line = "You are hit by lightning!", .apply = row_elec},
    {.typ = GF_POIS, .hit_line = "You are hit by poison!", .apply = row_pois},
    {.typ = GF_ACID, .hit_line = "You are hit by acid!", .apply = row_acid},
    {.typ = GF_COLD, .hit_line = "You are hit by cold!", .apply = row_cold},
    {.typ = GF_FIRE, .hit_line = "You are hit by fire!", .apply = row_fire},
    {.typ = GF_MISSILE, .hit_line = "You are hit by something!", .apply = row_damage},
    {.typ = GF_ARROW, .hit_line = "You are hit by something sharp!", .apply = row_damage},
    {.typ = GF_PLASMA, .hit_line = "You are hit by something *HOT*!", .apply = row_plasma},
    {.typ = GF_WAVE, .hit_line = "You are hit by something wet!", .apply = row_water},
    {.typ = GF_WATER, .hit_line = "You are hit by something wet!", .apply = row_water},
    {.typ = GF_LITE, .hit_line = "You are hit by something!", .apply = row_lite},
    {.typ = GF_DARK, .hit_line = "You are hit by something!", .apply = row_dark},
    {.typ = GF_SHARDS, .hit_line = "You are hit by something sharp!", .apply = row_shards},
    {.typ = GF_SOUND, .hit_line = "You are hit by a loud noise!", .apply = row_sound},
    {.typ = GF_CONFUSION, .hit_line = "You are hit by something puzzling!", .apply = row_confusion},
    {.typ = GF_FORCE, .hit_line = "You are hit by kinetic force!", .apply = row_force},
    {.typ = GF_INERTIA, .hit_line = "You are hit by something slow!", .apply = row_inertia},
    {.typ = GF_MANA, .hit_line = "You are hit by an aura of magic!", .apply = row_damage},
    {.typ = GF_METEOR, .hit_line = "Something falls from the sky on you!", .apply = row_meteor},
    {.typ = GF_ICE, .hit_line = "You are hit by something sharp and cold!", .apply = row_ice},
    {.typ = GF_CHAOS, .hit_line = "You are hit by a wave of anarchy!", .apply = row_chaos},
    {.typ = GF_NETHER, .hit_line = "You are hit by nether forces!", .apply = row_nether},
    {.typ = GF_DISENCHANT, .hit_line = "You are hit by something static!", .apply = row_disenchant},
    {.typ = GF_NEXUS, .hit_line = "You are hit by something strange!", .apply = row_nexus},
    {.typ = GF_TIME, .hit_line = "You are hit by a blast from the past!", .apply = row_time},
    {.typ = GF_GRAVITY, .hit_line = "You are hit by something heavy!", .apply = row_gravity},
    {.typ = GF_OLD_HEAL, .hit_line = "You are hit by something invigorating!", .apply = row_old_heal},
    {.typ = GF_OLD_SPEED, .hit_line = "You are hit by something!", .apply = row_old_speed},
    {.typ = GF_OLD_SLOW, .hit_line = "You are hit by something slow!", .apply = row_old_slow},
    {.typ = GF_OLD_SLEEP, .hit_line = "You fall asleep!", .apply = row_old_sleep},
    {.typ = GF_ROCKET, .hit_line = "There is an explosion!", .apply = row_rocket},
    {.typ = GF_NUKE, .hit_line = "You are hit by radiation!", .apply = row_nuke},
    {.typ = GF_MAKE_GLYPH, .hit_line = "You are hit by pure protection!", .apply = row_make_glyph},
    {.typ = GF_STASIS, .hit_line = "You are hit by something paralyzing!", .apply = row_stasis},
    {.typ = GF_DEATH_RAY, .hit_line = "You are hit by pure death!", .apply = row_death_ray},
    {.typ = GF_HOLY_FIRE, .hit_line = "You are hit by something!", .apply = row_damage},
    {.typ = GF_HELL_FIRE, .hit_line = "You are hit by something!", .apply = row_damage},
    {.typ = GF_DISINTEGRATE, .hit_line = "You are hit by pure energy!", .apply = row_damage},
    {.typ = GF_PSI, .hit_line = "You are hit by pure psionic energy!", .apply = row_psi},
    {.typ = GF_IDENTIFY, .hit_line = "You are hit by pure knowledge!", .apply = row_identify},
    {.typ = GF_RAISE, .hit_line = "You are hit by pure anti-death energy!", .apply = row_raise},
};

// A type the engine has no row for belongs to the scripts; what they answer is whether it was noticed.
void script_row(player_hit& h) {
    // The scripts receive the damage after the cap and ring division. With no answer the hit
    // counts as unnoticed, overriding the true that project_player set.
    if (process_hooks_results(HOOK_GF_EXEC, "dd", "(s,d,d,d,d,d,d)", "player", h.who, h.typ, h.dam, h.r, h.y,
                              h.x))
        h.obvious = hook_results[0].num != 0;
    else
        h.obvious = false;
}

} // namespace

void project_player_row(player_hit& h) {
    for (const player_row& row : player_rows) {
        if (row.typ != h.typ) continue;
        // The hit line is printed before the row runs, so it precedes the row's own messages;
        // script_row gets none from here.
        if (h.fuzzy) msg_print(row.hit_line);
        row.apply(h);
        return;
    }
    script_row(h);
}
