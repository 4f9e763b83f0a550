// What each monster spell does when cast at another monster: projections at its grid, the mind and
// curse spells with the level test, the caster's own tactics and the teleports.
#include <cstring>

#include "cave/disturb.h"
#include "cave/dungeon_flags.h"
#include "cave/level_state.h"
#include "cave/tracking.h"
#include "foundation/inkey.h"
#include "foundation/random.h"
#include "gamedata/options.h"
#include "magic/earthquake.h"
#include "magic/project.h"
#include "magic/room_light.h"
#include "magic/teleport.h"
#include "monsters/monster_flags.h"
#include "monsters/monster_list.h"
#include "monsters/monster_melee.h"
#include "monsters/monster_spell_parts.h"
#include "player/blow_projection.h"
#include "player/pending_work.h"
#include "player/player_type.h"

namespace {

// The target's counters are bytes: they stop at 255 rather than wrap to a small number.
byte raised(byte counter, int add) {
    // Added up as an int, so 250 and 15 make 265 before the cap brings it to 255.
    const int v = counter + add;
    return static_cast<byte>(v < 255 ? v : 255);
}

// A slowed speed stops at 0 rather than wrap round to a fast one.
byte lowered(byte speed, int drop) {
    const int v = speed - drop;
    return static_cast<byte>(v > 0 ? v : 0);
}

// The level test of the mind and curse spells: true when the target resists.
bool resists_by_level(const monster_cast& c) {
    // The span is held at 1 or more so that the roll has a range. With rlev 30 it is 20 and the
    // right side runs from 11 to 30: a target of level 11 or less never resists, one of level 31
    // or more always does.
    const int span = c.rlev - 10 > 1 ? c.rlev - 10 : 1;
    return c.t->level > rand_div_int(span) + 11;
}

// Texts with the target's name that only a seen target shows.
template <typename... Args> void if_see_t(const monster_cast& c, const char* text, Args&&... more) {
    if (c.see_t) monster_msg(text, c.t_name, std::forward<Args>(more)...);
}

// "s" after an unseen target's "it", "'s" after any other name.
const char* possessive_end(const monster_cast& c) {
    return std::strcmp(c.t_name, "it") == 0 ? "s" : "'s";
}

// note is the text for the target's death. The fear result is taken here only because the call
// needs somewhere to put it; the casts do not use it.
void hurt_target(monster_cast& c, int dam, const char* note) {
    bool fear = false;
    hurt_monster_by_monster(c.m_idx, c.t_idx, dam, &fear, note);
}

void cast_projected(monster_cast& c, const projected_spell* p) {
    // A mumbled spell leaves the choice of text to spell_mumbled. For the others the heard text is
    // used only when neither monster is seen; seeing one of the two is enough for the full text.
    if (p->mumbled)
        spell_mumbled(c, p->hear_text, p->monster_text, c.t_name);
    else if (!c.see_m && !c.see_t)
        monster_msg("%s", p->hear_text);
    else
        monster_msg(p->monster_text, c.m_name, c.t_name);
    if (p->sound) play_sound(p->sound);
    if (p->whirlpool) monster_msg("%^s is engulfed in a whirlpool.", c.t_name);
    const int dam = projected_spell_damage(p, c.m, c.rlev);
    // A negative radius in the table marks a bolt; 0 and above are balls with that radius.
    if (p->rad < 0)
        bolt_at_grid(c.m_idx, c.ty, c.tx, p->gf, dam);
    else
        ball_at_grid(c.m_idx, c.ty, c.tx, p->gf, dam, p->rad);
}

void drain_mana(monster_cast& c) {
    if (c.see_m) monster_msg("%^s draws psychic energy from %s.", c.m_name, c.t_name);
    // With rlev 30 this gives 1 to 16, and six times as much is healed: 6 to 96 hit points. The
    // target itself loses nothing.
    const int r1 = (rand_div_int(c.rlev) + 1) / 2 + 1;
    // A caster at full health stops here, after the message on drawing energy but without one on
    // the result.
    if (c.m->hp >= c.m->maxhp) return;
    // A target without a single spell flag has no energy to give, so the caster is not healed.
    if (!(c.tr.flags4 | c.tr.flags5 | c.tr.flags6)) {
        if (c.see_m && c.see_t) monster_msg("%^s is unaffected!", c.t_name);
        return;
    }
    // Summed in the wider type so that hit points near the top of their range cannot overflow
    // before the cap at maxhp.
    const long long hp = static_cast<long long>(c.m->hp) + 6LL * r1;
    c.m->hp = hp < c.m->maxhp ? static_cast<s32>(hp) : c.m->maxhp;
    // The health display follows one tracked monster and needs redrawing only when that one was
    // healed.
    if (tracked_monster == c.m_idx) player->redraw |= PR_HEALTH;
    if (c.see_m) monster_msg("%^s appears healthier.", c.m_name);
}

// Mind blast and brain smash: uniques and the unconfusable resist, and so may a high target.
bool mind_resisted(monster_cast& c) {
    // The level roll comes last and is made only for targets that neither flag protects.
    if (!(c.tr.flags1 & RF1_UNIQUE) && !(c.tr.flags3 & RF3_NO_CONF) && !resists_by_level(c)) return false;
    if ((c.tr.flags3 & RF3_NO_CONF) && c.see_m) r_info[c.t_r_idx].r_flags3 |= RF3_NO_CONF;
    if_see_t(c, "%^s is unaffected!");
    return true;
}

// One routine for both spells: the smash also slows and stuns, and rolls 12d15 instead of 8d8. The
// target is marked for waking before the resistance test, so a failed blast wakes it too.
void mind_blast(monster_cast& c, bool smash) {
    if (c.see_m) monster_msg("%^s gazes intently at %s.", c.m_name, c.t_name);
    c.wake_up = true;
    if (mind_resisted(c)) return;
    if (smash) {
        if_see_t(c, "%^s is blasted by psionic energy.");
    } else {
        monster_msg("%^s is blasted by psionic energy.", c.t_name);
    }
    // Adds 4 to 7 to what is already there, so repeated blasts build up as far as the cap in
    // raised.
    c.t->confused = raised(c.t->confused, rand_div_int(4) + 4);
    if (smash) {
        c.t->mspeed = lowered(c.t->mspeed, rand_div_int(4) + 4);
        c.t->stunned = raised(c.t->stunned, rand_div_int(4) + 4);
    }
    // Damage comes last because the target may die of it; its counters have to be changed while it
    // is still there.
    hurt_target(c, smash ? damroll(12, 15) : damroll(8, 8), " collapses, a mindless husk.");
}

struct monster_curse {
    int spell;
    const char* seen_text;
    int dice, sides;
};

// Found by spell number, so the order of the rows does not matter. Each seen text takes the
// caster's name first and the target's second.
const monster_curse monster_curses[] = {
    {spell5(RF5_CAUSE_1), "%^s points at %s and curses.", 3, 8},
    {spell5(RF5_CAUSE_2), "%^s points at %s and curses horribly.", 8, 8},
    {spell5(RF5_CAUSE_3), "%^s points at %s, incanting terribly!", 10, 15},
    {spell5(RF5_CAUSE_4), "%^s points at %s, screaming the word 'DIE!'", 15, 15},
};

// Returns true when the number was a curse, resisted or not, and false with nothing done
// otherwise, so that the caller can try the next group.
bool cast_curse(monster_cast& c, int spell) {
    for (const monster_curse& k : monster_curses) {
        if (k.spell != spell) continue;
        spell_mumbled(c, "%^s mumbles.", k.seen_text, c.t_name);
        c.wake_up = true;
        if (resists_by_level(c)) {
            if_see_t(c, "%^s resists!");
        } else {
            hurt_target(c, damroll(k.dice, k.sides), " is destroyed.");
        }
        return true;
    }
    return false;
}

void hand_of_doom(monster_cast& c) {
    if (c.see_m)
        monster_msg("%^s invokes the Hand of Doom on %s.", c.m_name, c.t_name);
    else
        monster_msg("You hear someone invoke the Hand of Doom!");
    c.wake_up = true;
    if (c.tr.flags1 & RF1_UNIQUE) {
        if_see_t(c, "%^s is unaffected!");
        return;
    }
    // With the fixed numbers taken out, the caster's roll and level must beat the target's by more
    // than 10. At equal levels that succeeds 45 times in 400; a lead of 30 levels always succeeds,
    // and a caster 9 or more levels behind always fails.
    if (rand_div_int(20) + c.m->level + 1 > rand_div_int(20) + c.t->level + 11) {
        // The Hand takes most of what is left, never the last point.
        const long long loss = static_cast<long long>(rand_div_int(25) + 66) * c.t->hp / 100;
        // The loss is 66 to 90 percent: of 200 hit points a roll of 66 takes 132 and leaves 68.
        // The result is written straight to hp, without hurt_target, so this spell has no death to
        // handle.
        const long long hp = c.t->hp - loss;
        c.t->hp = static_cast<s32>(hp > 1 ? hp : 1);
    } else {
        if_see_t(c, "%^s resists!");
    }
}

// Every known case leaves by break to reach the shared wake-up at the end, resisted or not. An
// unknown number returns false before it, so the target is not marked for a spell that another
// group handles.
bool cast_hindrance(monster_cast& c, int spell) {
    switch (spell) {
    case spell5(RF5_SCARE):
        spell_mumbled(c, "%^s mumbles, and you hear scary noises.", "%^s casts a fearful illusion at %s.",
                      c.t_name);
        if ((c.tr.flags3 & RF3_NO_FEAR) || resists_by_level(c)) {
            if_see_t(c, "%^s refuses to be frightened.");
        } else {
            // The message appears only when fear begins; a target already fleeing just has its
            // counter raised.
            if (!c.t->monfear) if_see_t(c, "%^s flees in terror!");
            c.t->monfear = raised(c.t->monfear, rand_div_int(4) + 4);
        }
        break;
    case spell5(RF5_BLIND):
        spell_mumbled(c, "%^s mumbles.", "%^s casts a spell, burning %s%s eyes.", c.t_name,
                      possessive_end(c));
        // Blindness is played out as confusion, adding 12 to 15 to that counter, which is why the
        // flag against confusion protects here.
        if ((c.tr.flags3 & RF3_NO_CONF) || resists_by_level(c)) {
            if_see_t(c, "%^s is unaffected.");
        } else {
            if_see_t(c, "%^s is blinded!");
            c.t->confused = raised(c.t->confused, rand_div_int(4) + 12);
        }
        break;
    case spell5(RF5_CONF):
        spell_mumbled(c, "%^s mumbles, and you hear puzzling noises.",
                      "%^s creates a mesmerising illusion in front of %s.", c.t_name);
        if ((c.tr.flags3 & RF3_NO_CONF) || resists_by_level(c)) {
            if_see_t(c, "%^s disbelieves the feeble spell.");
        } else {
            if_see_t(c, "%^s seems confused.");
            c.t->confused = raised(c.t->confused, rand_div_int(4) + 12);
        }
        break;
    case spell5(RF5_SLOW):
        // This spell has no mumbled text: a blind player, or one who sees neither monster, gets no
        // message about the casting.
        if (!c.blind && (c.see_m || c.see_t))
            monster_msg("%^s drains power from %s%s muscles.", c.m_name, c.t_name, possessive_end(c));
        if ((c.tr.flags1 & RF1_UNIQUE) || resists_by_level(c)) {
            if_see_t(c, "%^s is unaffected.");
        } else {
            // Each casting takes off another 10, with 0 as the floor in lowered.
            c.t->mspeed = lowered(c.t->mspeed, 10);
            if_see_t(c, "%^s starts moving slower.");
        }
        break;
    case spell5(RF5_HOLD):
        if (c.see_m) monster_msg("%^s stares intently at %s.", c.m_name, c.t_name);
        // Holding is played out as stunning, adding 5 to 8, so the flag against stunning protects
        // here as it does uniques.
        if ((c.tr.flags1 & RF1_UNIQUE) || (c.tr.flags3 & RF3_NO_STUN) || resists_by_level(c)) {
            if_see_t(c, "%^s is unaffected.");
        } else {
            c.t->stunned = raised(c.t->stunned, rand_div_int(4) + 5);
            if_see_t(c, "%^s is paralyzed!");
        }
        break;
    default:
        return false;
    }
    c.wake_up = true;
    return true;
}

void teleport_target_away(monster_cast& c) {
    // On such a level the spell ends without a message and without waking the target.
    if (level_flags2 & DF2_NO_TELEPORT) return;
    monster_msg("%^s teleports %s away.", c.m_name, c.t_name);
    c.wake_up = true;
    if (c.tr.flags3 & RF3_RES_TELE) {
        const bool unique = c.tr.flags1 & RF1_UNIQUE;
        // A resisting unique is never moved. Others resist by level: the roll runs from 1 to 100,
        // so level 40 resists 39 times in 100 and any level above 100 always.
        if (unique || rand_div_int(100) + 1 < c.t->level) {
            if (c.see_t) {
                // The resistance enters the lore only when the player sees the target withstand
                // the spell.
                r_info[c.t_r_idx].r_flags3 |= RF3_RES_TELE;
                monster_msg(unique ? "%^s is unaffected!" : "%^s resists!", c.t_name);
            }
            return;
        }
    }
    teleport_away(c.t_idx, 45);
}

// True means that the number was recognised, not that anything happened; the caller then looks no
// further.
bool cast_on_self_or_place(monster_cast& c, int spell) {
    switch (spell) {
    case spell4(RF4_SHRIEK):
        if (c.see_m)
            monster_msg("%^s shrieks at %s.", c.m_name, c.t_name);
        else
            monster_msg("You hear a shriek.");
        c.wake_up = true;
        return true;
    case spell6(RF6_HASTE):
        spell_mumbled(c, "%^s mumbles.", "%^s concentrates on %s body.", c.m_poss);
        spell_haste_self(c.m, c.see_m, true, c.m_name);
        return true;
    case spell6(RF6_HEAL):
        spell_mumbled(c, "%^s mumbles.", "%^s concentrates on %s wounds.", c.m_poss);
        spell_heal_self(c.m_idx, c.rlev, c.see_m, c.see_m, true, c.m_name, c.m_poss);
        return true;
    case spell6(RF6_BLINK):
        if (c.see_m) monster_msg("%^s blinks away.", c.m_name);
        teleport_away(c.m_idx, 10);
        return true;
    case spell6(RF6_TPORT):
        // Still true although nothing is done, or the spell would be passed on to
        // monster_summon_effect.
        if (level_flags2 & DF2_NO_TELEPORT) return true;
        if (c.see_m) monster_msg("%^s teleports away.", c.m_name);
        teleport_away(c.m_idx, 45);
        return true;
    case spell6(RF6_TELE_AWAY):
        teleport_target_away(c);
        return true;
    case spell6(RF6_DARKNESS):
        monster_msg(c.blind ? "%^s mumbles." : "%^s gestures in shadow.", c.m_name);
        if (c.see_m) monster_msg("%^s is surrounded by darkness.", c.t_name);
        blow_project(c.m_idx, 3, c.ty, c.tx, 0, GF_DARK_WEAK, PROJECT_GRID | PROJECT_KILL);
        // Follows the projection, which reaches only 3 grids around the target; this call works on
        // the room at the target's grid.
        unlite_room(c.ty, c.tx);
        return true;
    default:
        return false;
    }
}

} // namespace

// The table of projected spells is asked first, then the spells named here, then the three groups.
// A number that none of them claims ends up as a summons, so a new spell must be claimed before
// that last call.
void monster_spell_effect(monster_cast& c, int spell) {
    if (disturb_other) disturb(1, 0);
    if (const projected_spell* p = find_projected_spell(spell)) {
        cast_projected(c, p);
        return;
    }
    switch (spell) {
    case spell5(RF5_DRAIN_MANA):
        // Set here because drain_mana has early returns, and the target is to be marked on each of
        // those paths too.
        c.wake_up = true;
        drain_mana(c);
        return;
    case spell5(RF5_MIND_BLAST):
        mind_blast(c, false);
        return;
    case spell5(RF5_BRAIN_SMASH):
        mind_blast(c, true);
        return;
    case spell6(RF6_HAND_DOOM):
        hand_of_doom(c);
        return;
    default:
        break;
    }
    // Evaluation stops at the first group that returns true, so no more than one of them acts on a
    // spell.
    if (cast_curse(c, spell) || cast_hindrance(c, spell) || cast_on_self_or_place(c, spell)) return;
    monster_summon_effect(c, spell);
}
