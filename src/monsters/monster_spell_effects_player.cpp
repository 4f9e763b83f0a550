// What each monster spell does when cast at the player: projections, the mind and body spells with
// the player's saving throw, the caster's own tactics and the teleports.
#include <utility>

#include "cave/disturb.h"
#include "cave/tracking.h"
#include "foundation/random.h"
#include "magic/aimed_spells.h"
#include "magic/touch_spells.h"
#include "magic/earthquake.h"
#include "magic/room_light.h"
#include "magic/monster_area_effects.h"
#include "magic/player_damage.h"
#include "magic/player_side_effects.h"
#include "magic/teleport.h"
#include "monsters/monster_curses.h"
#include "monsters/monster_flags.h"
#include "monsters/monster_list.h"
#include "monsters/monster_pain.h"
#include "monsters/monster_spell_parts.h"
#include "player/pending_work.h"
#include "player/player_type.h"
#include "player/timed_effects.h"

namespace {

// Each brain smash drain repeats while a draw beats the saving throw; this bounds a player who never saves.
const int most_stat_drains = 10;

// The spell's message with the caster's name (and any further words of the seen text).
template <typename... Args>
void say(const player_cast& c, const char* blind_text, const char* seen_text, Args&&... more) {
    disturb(1, 0);
    // The caster's name always fills the first placeholder and the further words follow it. A
    // blind text with one placeholder simply leaves those words unused, so both texts can share
    // one call.
    msg_printf(c.blind ? blind_text : seen_text, c.m_name, std::forward<Args>(more)...);
}

// A higher skill_sav saves more often: at 70, draws of 0 to 69 save and 70 to 99 fail. Each call
// makes a fresh draw, so call it once per attack and keep to that outcome.
bool player_saves() {
    return rand_div_int(100) < player->skill_sav;
}

// The caster learns a defence, unless the spell (a reflected bolt) killed it.
void learn(const player_cast& c, int kind) {
    if (spell_caster_alive(c.m_idx, c.r_idx)) monster_learn_resist(c.m_idx, kind);
}

void cast_projected(player_cast& c, const projected_spell* p) {
    say(c, p->blind_text, p->seen_text);
    if (p->whirlpool) msg_print("You are engulfed in a whirlpool.");
    // A breath's damage comes from the caster's current hit points, so it is worked out before the
    // projection, which may be reflected and hurt the caster. With divisor 3 and cap 150, a caster
    // at 600 gives min(200, 150) = 150.
    const int dam = projected_spell_damage(p, c.m, c.rlev);
    if (p->rad < 0)
        bolt_at_player(c.m_idx, p->gf, dam);
    else
        ball_at_player(c.m_idx, p->gf, dam, p->rad);
    if (p->learns) learn(c, p->learns);
    // A bolt teaches kind 32 on top of the spell's own defence, so one bolt can teach two things.
    if (p->rad < 0) learn(c, 32);
}

// There is no saving throw here. A player without mana sees no message and the caster gains
// nothing, but it still learns kind 31 at the end.
void drain_mana(player_cast& c) {
    if (player->csp) {
        disturb(1, 0);
        msg_printf("%^s draws psychic energy from you!", c.m_name);
        // At rlev 40 the draw of 0 to 39 gives a drain of 1 to 21, so at least one point is always
        // asked for.
        int r1 = (rand_div_int(c.rlev) + 1) / 2 + 1;
        // The drain is cut down to the mana the player really has, because the caster's healing
        // below is counted from r1. The fraction goes too, so that nothing is left over.
        if (r1 >= player->csp) {
            r1 = player->csp;
            player->csp = 0;
            player->csp_frac = 0;
        } else {
            player->csp -= r1;
        }
        player->redraw |= PR_MANA;
        player->window |= PW_PLAYER;
        if (c.m->hp < c.m->maxhp) {
            // Six hit points for each point drained, added in a wider type so the sum cannot
            // overflow before it is capped. With 50 of 100 hit points and a drain of 10, the sum
            // of 110 becomes 100.
            const long long hp = static_cast<long long>(c.m->hp) + 6LL * r1;
            c.m->hp = hp < c.m->maxhp ? static_cast<s32>(hp) : c.m->maxhp;
            if (tracked_monster == c.m_idx) player->redraw |= PR_HEALTH;
            if (c.seen) msg_printf("%^s appears healthier.", c.m_name);
        }
    }
    learn(c, 31);
}

// The opening both mind attacks share; false when the player's saving throw turns the attack.
bool mind_attack_reaches(player_cast& c, const char* seen_text) {
    disturb(1, 0);
    // The choice rests on whether the caster is seen, not on blindness as in say: a sighted player
    // facing an unseen caster gets the text without a name.
    if (c.seen)
        msg_printf(seen_text, c.m_name);
    else
        msg_print("You feel something focusing on your mind.");
    if (player_saves()) {
        msg_print("You resist the effects!");
        return false;
    }
    msg_print("Your mind is blasted by psionic energy.");
    return true;
}

// One saving throw guards the whole attack. Past it, each resistance stops only its own effect,
// and the sanity loss of 8 to 64 lands regardless.
void mind_blast(player_cast& c) {
    if (!mind_attack_reaches(c, "%^s gazes deep into your eyes.")) return;
    // The new turns are added to those still running: a player with 5 turns of confusion left ends
    // up with 9 to 12.
    if (!player->resist_conf) set_confused(player->confused + rand_div_int(4) + 4);
    if (!player->resist_chaos && rand_div_int(3) == 0) set_image(player->image + rand_div_int(250) + 150);
    take_sanity_hit(damroll(8, 8), c.killer);
}

// The drains stop when a stat no longer falls (sustained, or at its floor), whatever the draws say.
void drain_while_failing(int stat) {
    // The draw comes before each drain, so there may be none at all. A draw equal to skill_sav
    // ends the loop: at 70, only draws of 71 to 99 go on.
    for (int i = 0; i < most_stat_drains && rand_div_int(100) > player->skill_sav; i++)
        if (!do_dec_stat(stat, 2)) break;
}

void brain_smash(player_cast& c) {
    if (!mind_attack_reaches(c, "%^s looks deep into your eyes.")) return;
    take_sanity_hit(damroll(12, 15), c.killer);
    if (!player->resist_blind) set_blind(player->blind + rand_div_int(8) + 8);
    if (!player->resist_conf) set_confused(player->confused + rand_div_int(4) + 4);
    if (!player->free_act) set_paralyzed(player->paralyzed + rand_div_int(4) + 4);
    // Slowing has no defence check of its own here; free action above stops only the paralysis.
    set_slow(player->slow + rand_div_int(4) + 4);
    drain_while_failing(A_INT);
    drain_while_failing(A_WIS);
    if (!player->resist_chaos) set_image(player->image + rand_div_int(250) + 150);
}

// One row for each curse that differs only in its numbers: chance and heavy go to the equipment
// curse, dice and sides to the damage roll, so 3 and 8 mean 3 to 24 points.
struct wound_curse {
    int spell;
    const char *blind_text, *seen_text;
    int chance, heavy, dice, sides;
};

const wound_curse wound_curses[] = {
    {spell5(RF5_CAUSE_1), "%^s mumbles.", "%^s points at you and curses.", 33, 0, 3, 8},
    {spell5(RF5_CAUSE_2), "%^s mumbles.", "%^s points at you and curses horribly.", 50, 5, 8, 8},
    {spell5(RF5_CAUSE_3), "%^s mumbles loudly.", "%^s points at you, incanting terribly!", 80, 15, 10, 15},
};

// True means the spell was found in the table, even if the player saved; false lets the caller go
// on to the other groups. One saving throw covers both the equipment and the damage.
bool cast_wound_curse(player_cast& c, int spell) {
    for (const wound_curse& w : wound_curses) {
        if (w.spell != spell) continue;
        say(c, w.blind_text, w.seen_text);
        if (player_saves()) {
            msg_print("You resist the effects!");
        } else {
            curse_random_equipment(w.chance, w.heavy);
            take_hit(damroll(w.dice, w.sides), c.killer);
        }
        return true;
    }
    return false;
}

// Kept out of the wound table because a failed save adds 10 to 100 to the player's cut instead of
// cursing equipment.
void cause_mortal_wounds(player_cast& c) {
    say(c, "%^s screams the word 'DIE!'", "%^s points at you, screaming the word DIE!");
    if (player_saves()) {
        msg_print("You resist the effects!");
        return;
    }
    take_hit(damroll(15, 15), c.killer);
    set_cut(player->cut + damroll(10, 10));
}

// A hindrance: refused by the player's own defence (its text), else by the saving throw.
void hinder(player_cast& c, bool defended, const char* defended_text, bool (*apply)(), int learns) {
    // The defence is tested first, so a defended player makes no saving throw. The caster learns
    // the kind whichever way it ends. As apply is a plain function pointer, the lambdas passed in
    // cannot capture anything and work through the global player.
    if (defended)
        msg_print(defended_text);
    else if (player_saves())
        msg_print("You resist the effects!");
    else
        apply();
    learn(c, learns);
}

void hand_of_doom(player_cast& c) {
    say(c, "%^s invokes the Hand of Doom!", "%^s invokes the Hand of Doom!");
    if (player_saves()) {
        msg_print("You resist the effects!");
        return;
    }
    // Takes 66 to 90 percent of current hit points, multiplying before dividing so the percentage
    // is not lost to rounding. With 200 hit points and a draw of 10, 76 * 200 / 100 = 152.
    const int dam = (rand_div_int(25) + 66) * player->chp / 100;
    msg_print("Your feel your life fade away!");
    take_hit(dam, c.killer);
    curse_random_equipment(100, 20);
    // This must stay last: whatever the hit and the curse leave, the player's hit points end at
    // one or more.
    if (player->chp < 1) player->chp = 1;
}

bool cast_hindrance(player_cast& c, int spell) {
    switch (spell) {
    case spell5(RF5_SCARE):
        say(c, "%^s mumbles, and you hear scary noises.", "%^s casts a fearful illusion.");
        // Resistance and a good save share one text here, so hinder, which words them apart, is
        // not used. A resistant player makes no draw.
        if (player->resist_fear || player_saves())
            msg_print("You refuse to be frightened.");
        else
            set_afraid(player->afraid + rand_div_int(4) + 4);
        learn(c, 9);
        return true;
    case spell5(RF5_BLIND):
        say(c, "%^s mumbles.", "%^s casts a spell, burning your eyes!");
        // Blindness is set to 12 to 15 turns, not added to the turns already running.
        hinder(
            c, player->resist_blind, "You are unaffected!", [] { return set_blind(12 + rand_div_int(4)); },
            13);
        return true;
    case spell5(RF5_CONF):
        say(c, "%^s mumbles, and you hear puzzling noises.", "%^s creates a mesmerizing illusion.");
        if (player->resist_conf || player_saves())
            msg_print("You disbelieve the feeble spell.");
        else
            set_confused(player->confused + rand_div_int(4) + 4);
        learn(c, 10);
        return true;
    case spell5(RF5_SLOW):
        say(c, "%^s drains power from your muscles!", "%^s drains power from your muscles!");
        // Slow and hold are both refused by free action, so both teach the caster the same kind,
        // 30.
        hinder(
            c, player->free_act, "You are unaffected!",
            [] { return set_slow(player->slow + rand_div_int(4) + 4); }, 30);
        return true;
    case spell5(RF5_HOLD):
        say(c, "%^s mumbles.", "%^s stares deep into your eyes!");
        hinder(
            c, player->free_act, "You are unaffected!",
            [] { return set_paralyzed(player->paralyzed + rand_div_int(4) + 4); }, 30);
        return true;
    default:
        return false;
    }
}

bool cast_tactic(player_cast& c, int spell) {
    switch (spell) {
    case spell6(RF6_HASTE):
        say(c, "%^s mumbles.", "%^s concentrates on %s body.", c.m_poss);
        // The two flags mean that the outcome is told, and told to the player rather than through
        // the monster messages.
        spell_haste_self(c.m, true, false, c.m_name);
        return true;
    case spell6(RF6_HEAL):
        say(c, "%^s mumbles.", "%^s concentrates on %s wounds.", c.m_poss);
        // Adds 6 * rlev hit points up to the maximum, 180 at rlev 30, and ends the caster's fear.
        // Whether the caster is seen picks between "looks" and "sounds".
        spell_heal_self(c.m_idx, c.rlev, c.seen, true, false, c.m_name, c.m_poss);
        return true;
    case spell6(RF6_BLINK):
        say(c, "%^s blinks away.", "%^s blinks away.");
        teleport_away(c.m_idx, 10);
        return true;
    case spell6(RF6_TPORT):
        say(c, "%^s teleports away.", "%^s teleports away.");
        teleport_away(c.m_idx, 45);
        return true;
    case spell6(RF6_TELE_TO):
        say(c, "%^s commands you to return.", "%^s commands you to return.");
        // The destination is the caster's own grid, row first. Neither this nor the next spell
        // allows a saving throw; only the level teleport does.
        teleport_player_to(c.m->fy, c.m->fx);
        return true;
    case spell6(RF6_TELE_AWAY):
        say(c, "%^s teleports you away.", "%^s teleports you away.");
        teleport_player(100);
        return true;
    case spell6(RF6_TELE_LEVEL):
        say(c, "%^s mumbles strangely.", "%^s gestures at your feet.");
        // The level teleport is wrapped in a lambda that returns true only to fit the function
        // type hinder takes; hinder ignores the value.
        hinder(
            c, player->resist_nexus, "You are unaffected!",
            [] {
                teleport_player_level();
                return true;
            },
            14);
        return true;
    default:
        return false;
    }
}

bool cast_trickery(player_cast& c, int spell) {
    switch (spell) {
    case spell4(RF4_SHRIEK):
        say(c, "%^s makes a high pitched shriek.", "%^s makes a high pitched shriek.");
        aggravate_monsters(c.m_idx);
        return true;
    case spell6(RF6_DARKNESS):
        say(c, "%^s mumbles.", "%^s gestures in shadow.");
        unlite_area(0, 3);
        return true;
    case spell6(RF6_TRAPS):
        say(c, "%^s mumbles, and then cackles evilly.", "%^s casts a spell and cackles evilly.");
        trap_creation();
        return true;
    case spell6(RF6_FORGET):
        say(c, "%^s tries to blank your mind.", "%^s tries to blank your mind.");
        // When the save fails, the message depends on lose_all_info reporting true; otherwise
        // nothing more is said.
        if (player_saves())
            msg_print("You resist the effects!");
        else if (lose_all_info())
            msg_print("Your memories fade away.");
        return true;
    case spell6(RF6_HAND_DOOM):
        hand_of_doom(c);
        return true;
    default:
        return false;
    }
}

bool cast_mind(player_cast& c, int spell) {
    switch (spell) {
    case spell5(RF5_DRAIN_MANA):
        drain_mana(c);
        return true;
    case spell5(RF5_MIND_BLAST):
        mind_blast(c);
        return true;
    case spell5(RF5_BRAIN_SMASH):
        brain_smash(c);
        return true;
    case spell5(RF5_CAUSE_4):
        cause_mortal_wounds(c);
        return true;
    default:
        // Anything not named above is tried in the wound table, whose answer becomes this
        // function's own.
        return cast_wound_curse(c, spell);
    }
}

} // namespace

void player_spell_effect(player_cast& c, int spell) {
    if (const projected_spell* p = find_projected_spell(spell)) {
        cast_projected(c, p);
        return;
    }
    // Each group returns true once it has taken the spell, even if the player resisted it, and the
    // chain stops there. No two groups share a spell. What none of them takes goes to the summons,
    // which do nothing for a number they do not know.
    if (cast_mind(c, spell) || cast_hindrance(c, spell) || cast_tactic(c, spell) || cast_trickery(c, spell))
        return;
    player_summon_effect(c, spell);
}
