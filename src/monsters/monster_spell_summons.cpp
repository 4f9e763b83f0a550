// The summoning spells, cast at the player (the summons come around the player) and at a monster (they
// come around the target, as pets when the caster is friendly).
#include "cave/disturb.h"
#include "magic/item_curses.h"
#include "monsters/monster_flags.h"
#include "monsters/monster_spell_parts.h"
#include "monsters/monster_summon.h"
#include "player/player_type.h"

namespace {

const char* kin_word(const monster_race* r) {
    return (r->flags1 & RF1_UNIQUE) ? "minions" : "kin";
}

} // namespace

void player_summon_effect(player_cast& c, int spell) {
    if (spell == spell6(RF6_S_HI_DEMON)) {
        disturb(1, 0);
        msg_printf(c.blind ? "%^s mumbles." : "%^s magically summons greater demons!", c.m_name);
        summon_hi_demons();
        return;
    }
    const summon_spell* s = find_summon_spell(spell);
    if (!s) return; // a spell without an effect: only its lore counts
    disturb(1, 0);
    if (spell == spell6(RF6_S_KIN)) summon_kin_type = c.r.d_char;
    if (c.blind)
        msg_printf("%^s mumbles.", c.m_name);
    else
        msg_printf(s->player_text, c.m_name, c.m_poss, kin_word(&c.r));
    int count = 0;
    for (int i = 0; i < s->n; i++)
        count += summon_specific(player->py, player->px, c.rlev, s->type);
    if (spell == spell6(RF6_S_UNIQUE))
        for (int i = 0; i < 8; i++)
            count += summon_specific(player->py, player->px, c.rlev, SUMMON_HI_UNDEAD);
    if (c.blind && count && s->player_hear) msg_print(s->player_hear);
}

namespace {

// One summons at the target: a pet for a friendly caster, unless the type has no friendly call.
int summon_one(const monster_cast& c, int type, int friendly_type) {
    if (c.friendly && friendly_type >= 0)
        return summon_specific_friendly(c.ty, c.tx, c.rlev, friendly_type, true);
    return summon_specific(c.ty, c.tx, c.rlev, type);
}

} // namespace

void monster_summon_effect(monster_cast& c, int spell) {
    if (spell == spell6(RF6_S_HI_DEMON)) {
        spell_mumbled(c, "%^s mumbles.", "%^s magically summons greater demons!");
        // A hostile caster's demons come to the player, wherever its target stands.
        if (c.friendly)
            summon_specific_friendly(c.ty, c.tx, c.rlev, SUMMON_HI_DEMON, true);
        else
            summon_hi_demons();
        return;
    }
    const summon_spell* s = find_summon_spell(spell);
    if (!s) return;
    if (spell == spell6(RF6_S_KIN)) summon_kin_type = c.r.d_char;
    spell_mumbled(c, "%^s mumbles.", s->monster_text, c.m_poss, kin_word(&c.r));
    const bool unique_round = spell == spell6(RF6_S_UNIQUE);
    for (int i = 0; i < s->n; i++) {
        // A friendly caster calls up no uniques.
        if (unique_round && c.friendly) break;
        c.count += summon_one(c, s->type, s->friendly_type);
    }
    if (unique_round)
        for (int i = 0; i < 8; i++)
            c.count += summon_one(c, SUMMON_HI_UNDEAD, SUMMON_HI_UNDEAD_NO_UNIQUES);
    if (c.blind && c.count && s->monster_hear) monster_msg("%s", s->monster_hear);
}
