// Monsters fighting monsters: the blows, the defender's auras, and the damage with its death and fear.
#include "cave/cave_grid.h"
#include "cave/disturb.h"
#include "cave/level_quest.h"
#include "cave/level_state.h"
#include "cave/tracking.h"
#include "foundation/inkey.h"
#include "foundation/messages.h"
#include "foundation/random.h"
#include "gamedata/monster_info.h"
#include "game/game_state.h"
#include "gamedata/options.h"
#include "magic/earthquake.h"
#include "magic/project.h"
#include "magic/teleport.h"
#include "monsters/blow_effects.h"
#include "monsters/monster_flags.h"
#include "monsters/monster_level.h"
#include "monsters/monster_list.h"
#include "monsters/monster_melee.h"
#include "monsters/monster_melee_tables.h"
#include "monsters/monster_names.h"
#include "monsters/monster_place.h"
#include "player/blow_projection.h"
#include "player/experience.h"
#include "player/monster_death.h"
#include "player/pending_work.h"
#include "player/player_type.h"
#include "player/skills.h"

namespace {

// Lets one monster strike another and settles the damage, death, experience and fear that follow.
// An attack walks the attacker's blow slots, turns most landed blows into a projection at the
// defender's square, and lets fire and lightning auras answer a touch. Any of these can empty or
// move a monster's record, so race and position are saved first and compared before each blow.
// Theft and explosion are only noted during the loop and carried out after it. An exploding
// attacker is finished off by the same damage routine, which deletes the slot on death.
bool destroyed_kind(const monster_race* r) {
    // Any one ground is enough: a flag, or the race symbol E, v or g. The answer picks the death
    // sound and the words "destroyed" or "killed".
    return (r->flags3 & (RF3_DEMON | RF3_UNDEAD | RF3_NONLIVING)) || (r->flags2 & RF2_STUPID) ||
           race_symbol_in(*r, "Evg");
}

// The defender's fire and lightning auras answering a touch.
void defender_auras(int m_idx, int t_idx, const monster_race* r, const monster_race* rt, bool either_visible,
                    const char* m_name, bool* thief) {
    monster_type* m = &m_list[m_idx];
    monster_type* t = &m_list[t_idx];
    monster_race* t_lore = &r_info[t->r_idx];
    struct aura { u32 aura_flag, immune_flag; const char* text; int gf; };
    static const aura auras[2] = {{RF2_AURA_FIRE, RF3_IM_FIRE, "%^s is suddenly very hot!", GF_FIRE},
                                  {RF2_AURA_ELEC, RF3_IM_ELEC, "%^s gets zapped!", GF_ELEC}};
    for (const aura& a : auras) {
        // The last test matters on the second pass: the fire aura may already have killed the
        // attacker and left an empty slot.
        if (!(rt->flags2 & a.aura_flag) || (r->flags3 & a.immune_flag) || !m->r_idx) continue;
        // An aura the player can notice also cancels the thief's escape; an unseen one leaves it
        // standing.
        if (either_visible) {
            *thief = false;
            monster_msg(a.text, m_name);
        }
        // The aura is learned only if the defender itself is seen; seeing the attacker is not
        // enough.
        if (t->ml) t_lore->r_flags2 |= a.aura_flag;
        // The damage dice grow with the defender's level: level 50 rolls 2d3. The attacker's
        // current square is the target.
        project(t_idx, 0, m->fy, m->fx, damroll(t->level / 26 + 1, t->level / 17 + 1), a.gf,
                PROJECT_STOP | PROJECT_KILL);
    }
}

} // namespace

// False means no exchange took place, because the attacker never blows or the defender is immune
// to melee. Otherwise it returns true even if each blow missed.
bool monster_attack_monster(int m_idx, int t_idx) {
    monster_type* m = &m_list[m_idx];
    monster_type* t = &m_list[t_idx];
    const int r_idx = m->r_idx;
    // The attacker's race is copied before the defender's is asked for: both may be the scratch record.
    const monster_race r = *monster_effective_race(m);
    const monster_race rt = *monster_effective_race(t);
    monster_race* lore = &r_info[r_idx];
    if ((r.flags1 & RF1_NEVER_BLOW) || (rt.flags7 & RF7_IM_MELEE)) return false;

    // Armour and square are fixed here, before the blows can kill or move the defender.
    const int armour = t->ac;
    const int rlev = m->level >= 1 ? m->level : 1;
    const int ty = t->fy, tx = t->fx;
    char m_name[MONSTER_DESC_SIZE], t_name[MONSTER_DESC_SIZE], killer[MONSTER_DESC_SIZE];
    describe_monster(m_name, m, 0);
    describe_monster(t_name, t, 0);
    describe_monster(killer, m, 0x88);
    if (!m->ml && !t->ml) monster_msg("You hear noise.");

    bool exploded = false, thief = false;
    for (int i = 0; i < 4; i++) {
        if (m_idx == t_idx) {
            if (wizard) msg_print("Monster attacking self?");
            break;
        }
        // The attacker itself may have died of an aura: its record is gone or reused.
        if (m->r_idx != r_idx || !r_idx) break;
        // A defender that died or was moved ends the attack; otherwise the blows would land on
        // whatever now stands on its old square.
        if (t->r_idx == 0 || t->fy != ty || t->fx != tx) break;
        const monster_blow blow = m->blow[i];
        if (!blow.method) break;
        int method = blow.method < RBM_COUNT ? (int)blow.method : 0;
        bool visible = m->ml != 0;
        bool either = visible || t->ml;
        bool obvious = false;
        int damage = 0;
        bool hit = blow.effect == RBE_NONE || test_hit_monster(blow_effect_power(blow.effect, false), rlev, armour);
        if (!hit) {
            if (method >= RBM_HIT && method <= RBM_CHARGE && visible) {
                disturb(1, 0);
                monster_msg("%^s misses %s.", m_name, t_name);
            }
            // A miss is recorded only for a blow already counted more than 10 times.
            if (visible && (lore->r_blows[i] > 10) && lore->r_blows[i] < 255) lore->r_blows[i]++;
            continue;
        }
        if (disturb_other) disturb(1, 0);
        const blow_method_info& info = blow_methods[method];
        if (either && info.monster_text) {
            char text[160];
            // The table's text serves as the format, with the defender's name in place of its %s;
            // a text without one prints unchanged.
            std::snprintf(text, sizeof(text), info.monster_text, t_name);
            monster_msg("%^s %s", m_name, text);
        }
        // Set only for begging, insults, moans and songs; this wakes the defender even if no
        // damage follows.
        if (info.wakes) t->csleep = 0;
        obvious = true;
        // Damage is tripled between monsters: a roll of 7 becomes 21.
        damage = 3 * damroll(blow.d_dice, blow.d_side);
        int effect = blow.effect < RBE_COUNT ? (int)blow.effect : 0;
        int type = blow_effect_projection(effect, false);
        // Armour counts up to 150 and takes off at most 60%: 50 damage against armour 100 loses 20
        // and leaves 30.
        if (effect == RBE_HURT || effect == RBE_INSANITY) damage -= damage * (armour < 150 ? armour : 150) / 250;
        // The attacker's level replaces the dice for paralysis.
        if (effect == RBE_PARALYZE) damage = m->level;
        // Half of the landed thefts make the attacker flee. Nothing is taken from the defender
        // here, and the damage is set to 0.
        if ((effect == RBE_EAT_GOLD || effect == RBE_EAT_ITEM) && rand_div_int(2)) thief = true;
        if (effect == RBE_EAT_GOLD || effect == RBE_EAT_ITEM) damage = 0;
        // The threshold is tested on the tripled damage, so a dice roll of 8 is enough. Outside
        // the dungeon and on quest levels there is no earthquake.
        if (effect == RBE_SHATTER && damage > 23 && !get_level_quest(dun_level) && dun_level)
            earthquake(m->fy, m->fx, 8);
        // The exploding blow sends nothing at the defender; only the attacker's own end is
        // handled, after the loop.
        if (method == RBM_EXPLODE) {
            exploded = true;
        } else if (type) {
            project(m_idx, 0, ty, tx, damage, type, PROJECT_STOP | PROJECT_KILL);
        }
        // The projection may have killed either side, so an aura answers only while both records
        // are still in use.
        if (info.touch && t->r_idx && m->r_idx == r_idx) defender_auras(m_idx, t_idx, &r, &rt, either, m_name, &thief);
        if (visible && (obvious || damage || lore->r_blows[i] > 10) && lore->r_blows[i] < 255) lore->r_blows[i]++;
        if (exploded) break;
    }

    bool alive = m->r_idx == r_idx && r_idx != 0;
    if (exploded && alive) {
        bool fear = false;
        play_sound(64);
        // One point above its hit points brings the attacker below zero. The return follows at
        // once because the record may be gone.
        hurt_monster_by_monster(m_idx, m_idx, m->hp + 1, &fear, " explodes into tiny shreds.");
        return true;
    }
    if (thief && alive) {
        if (m->ml) monster_msg("The thief flees laughing!");
        else monster_msg("You hear laughter!");
        teleport_away(m_idx, 45);
    }
    return true;
}

// On true the victim's slot has been deleted and must not be read again. On false, fear may have
// been set or cleared.
bool hurt_monster_by_monster(int killer, int m_idx, int dam, bool* fear, const char* note) {
    monster_type* m = &m_list[m_idx];
    const monster_race r = *monster_effective_race(m);
    if (tracked_monster == m_idx) player->redraw |= PR_HEALTH;
    // Such a race loses no hit points and is not even woken.
    if (r.flags7 & RF7_NO_DEATH) return false;
    m->csleep = 0;
    m->hp -= dam;
    // A monster at exactly 0 hit points is still alive.
    if (m->hp < 0) {
        // Uniques with a status up to MSTATUS_NEUTRAL_P and quest monsters cannot be killed by
        // other monsters; they stay at 1 hit point and go on to the fear check.
        if (((r.flags1 & RF1_UNIQUE) && m->status <= MSTATUS_NEUTRAL_P) || (m->mflag & MFLAG_QUEST)) {
            m->hp = 1;
        } else {
            // Killer 0 (or one already gone) is nobody: no monster record gains from the kill.
            const bool credited = killer > 0 && killer < max_m_idx && m_list[killer].r_idx;
            const monster_type* k = credited ? &m_list[killer] : nullptr;
            // At least 1, since the experience is divided by it.
            int kl = k && k->level >= 1 ? k->level : 1;
            char name[MONSTER_DESC_SIZE];
            describe_monster(name, m, 0);
            bool destroyed = destroyed_kind(&r);
            play_sound(destroyed ? 30 : 5);
            // A caller's note is reported whether or not the victim is seen; the standard line
            // needs a visible victim.
            if (note) monster_cmsg(12, "%^s%s", name, note);
            else if (m->ml) monster_cmsg(12, destroyed ? "%^s is destroyed." : "%^s is killed.", name);
            // A level 30 victim worth 400 gives a level 20 killer 600. The product is formed in 64
            // bits, and the killer gains at least 1.
            s32 gain = (s32)((long long)m->level * r.mexp / kl);
            if (k) give_monster_exp(killer, gain >= 1 ? gain : 1, false);
            // The player shares in the kill only with the lore skill and a killer of at least pet
            // status; max_plv must be positive because it divides below.
            if (k && get_skill(SKILL_LORE) && k->status >= MSTATUS_PET && player->max_plv > 0) {
                long long whole = (long long)m->level * r.mexp;
                s32 part = (s32)(whole / player->max_plv);
                // The remainder is kept in 65536ths: 1000 over level 30 gives 33 points and 21845
                // parts, added to those saved earlier.
                u32 frac = (u32)((whole % player->max_plv) * 0x10000LL / player->max_plv) + player->exp_frac;
                // A full 65536 parts become one more point, and the rest stays for the next kill.
                if (frac >= 0x10000U) {
                    part++;
                    player->exp_frac = (u16)(frac - 0x10000U);
                } else {
                    player->exp_frac = (u16)frac;
                }
                // The skill scales the whole points only; the saved fraction is left unscaled.
                gain_exp(part * get_skill_scale(SKILL_LORE, 120) / 100);
            }
            if (r.flags1 & RF1_UNIQUE) r_info[m->r_idx].max_num = 0;
            // Death is handled while the record still exists; deleting first would leave nothing
            // to work from.
            monster_death(m_idx);
            delete_monster_idx(m_idx);
            if (fear) *fear = false;
            return true;
        }
    }
    if (m->monfear && dam > 0) {
        // Damage shortens existing fear by 1 to dam: a hit for 6 takes 1 to 6 off.
        int drop = rand_div_int(dam) + 1;
        if (drop >= m->monfear) {
            m->monfear = 0;
            if (fear) *fear = false;
        } else {
            m->monfear = (byte)(m->monfear - drop);
        }
    } else if (!m->monfear && !(r.flags3 & RF3_NO_FEAR)) {
        int p = m->maxhp > 0 ? (int)((long long)m->hp * 100 / m->maxhp) : 0;
        // A blow at least as large as what is left counts as big.
        bool big = dam >= m->hp;
        // At 10% health fear is certain, at 5% it has even odds. A big blow frightens 80 times in
        // 100 at any health.
        if ((p <= 10 && rand_div_int(10) < p) || (big && rand_div_int(100) < 80)) {
            if (fear) *fear = true;
            // At 3% health the fear lasts 41 to 50. Above 10% only a big blow gets here, so the 11
            // - p branch never goes negative.
            m->monfear = (byte)(rand_div_int(10) + 1 + (big && p > 7 ? 20 : (11 - p) * 5));
        }
    }
    return false;
}
