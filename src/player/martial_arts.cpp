// Bare-handed and bear-form blows.
#include "player/martial_arts.h"

#include <algorithm>
#include <cstring>

#include "foundation/format.h"
#include "foundation/inkey.h"
#include "foundation/messages.h"
#include "foundation/random.h"
#include "game/game_state.h"
#include "gamedata/monster_info.h"
#include "gamedata/options.h"
#include "monsters/monster_flags.h"
#include "monsters/monster_list.h"
#include "monsters/monster_names.h"
#include "monsters/monster_type.h"
#include "player/derived_helpers.h"
#include "player/hit_tests.h"
#include "player/melee_damage.h"
#include "player/mimic_forms.h"
#include "player/player_type.h"
#include "player/skills.h"

// Resolves unarmed blows: picks a technique from a table, rolls its damage and applies stuns and
// slowing. martial_arts_blow selects the table and skill, draws a row and returns the damage
// without taking it from the monster's hit points. A cutting technique only sets a bit in the
// caller's blow_special; apply_bleed_poison turns such bits into lasting bleeding or poison. In
// each table row 0 must stay the easiest entry, because choose_row starts from it and falls back
// on it.
const martial_arts martial_arts_table[MARTIAL_ARTS_ROWS] = {
    {"You punch %s.", 1, 0, 2, 4, 0, 0},
    {"You kick %s.", 2, 0, 2, 6, 0, 0},
    {"You strike %s.", 3, 0, 2, 7, 0, 0},
    {"You hit %s with your knee.", 5, 5, 4, 3, MA_KNEE, 0},
    {"You hit %s with your elbow.", 7, 5, 2, 8, 0, 0},
    {"You butt %s.", 9, 10, 4, 5, 0, 0},
    {"You kick %s.", 11, 10, 6, 4, MA_KICK, 0},
    {"You uppercut %s.", 13, 12, 8, 4, MA_STUN, 6},
    {"You double-kick %s.", 16, 15, 10, 4, MA_STUN, 8},
    {"You hit %s with a Cat's Claw.", 20, 20, 10, 5, 0, 0},
    {"You hit %s with a jump kick.", 25, 25, 10, 6, MA_STUN, 10},
    {"You hit %s with an Eagle's Claw.", 29, 25, 12, 6, 0, 0},
    {"You hit %s with a circle kick.", 33, 30, 12, 8, MA_STUN, 10},
    {"You hit %s with an Iron Fist.", 37, 35, 16, 8, MA_STUN, 10},
    {"You hit %s with a flying kick.", 41, 35, 16, 10, MA_STUN, 12},
    {"You hit %s with a Dragon Fist.", 45, 35, 20, 10, MA_STUN, 16},
    {"You hit %s with a Crushing Blow.", 48, 35, 20, 12, MA_STUN, 18},
};

// Where a row has both MA_STUN and MA_CUT, the last number serves both: 20 gives a stun of 11 to
// 20 and a 20 % chance of a wound.
const martial_arts bear_form_table[BEAR_FORM_ROWS] = {
    {"You claw %s.", 1, 0, 3, 4, MA_STUN, 4},
    {"You swat %s.", 4, 0, 4, 4, MA_CUT, 20},
    {"You bite %s.", 9, 2, 4, 4, MA_CUT, 30},
    {"You hug %s.", 15, 5, 6, 4, MA_HUG, 0},
    {"You swat and rake %s.", 25, 10, 6, 5, MA_STUN | MA_CUT, 10},
    {"You hug and claw %s.", 30, 15, 6, 6, MA_STUN | MA_HUG, 60},
    {"You double swat %s.", 35, 20, 9, 7, MA_STUN | MA_CUT, 20},
    {"You double swat and rake %s.", 40, 25, 10, 10, MA_STUN | MA_CUT, 25},
};

namespace {

struct blow_table {
    const martial_arts* rows;
    int count;
    int skill;
};

blow_table table_for_style() {
    const player_type& p = *player;
    // The form is checked for being nonzero before the lookup, so having no form cannot match a
    // failed search for the bear. Styles other than bear and bare hands use the ordinary table
    // with the character level as skill.
    if (!p.body_monster && p.mimic_form && p.mimic_form == get_mimic_form("Bear") &&
        p.melee_style == SKILL_BEAR)
        return {bear_form_table, BEAR_FORM_ROWS, get_skill(SKILL_BEAR)};
    if (p.melee_style == SKILL_HAND) return {martial_arts_table, MARTIAL_ARTS_ROWS, get_skill(SKILL_HAND)};
    return {martial_arts_table, MARTIAL_ARTS_ROWS, p.lev};
}

int stun_resistance(const monster_race* r) {
    int res = 0;
    if (r->flags1 & RF1_UNIQUE) res += 88;
    if (r->flags3 & RF3_NO_CONF) res += 44;
    if (r->flags3 & RF3_NO_SLEEP) res += 44;
    // Undead and nonliving share one test, so a monster that is both adds 88 once.
    if (r->flags3 & (RF3_UNDEAD | RF3_NONLIVING)) res += 88;
    return res;
}

// The row of the blow: several draws for a skilled fighter, the best minimum kept.
const martial_arts& choose_row(const blow_table& t) {
    const martial_arts* best = &t.rows[0];
    int skill = std::max(t.skill, 0);
    // Skill 35 gives five draws, and below 14 there is one. A draw needs both the minimum level
    // and the chance: at skill 30, a row with minimum 29 and chance 25 passes on 25 to 30, 6 rolls
    // in 30.
    int rounds = std::max(1, skill / 7);
    for (int n = 0; n < rounds; n++) {
        const martial_arts* row = nullptr;
        // Row 0 needs the least skill and passes every chance, so every draw ends; the bound only guards a
        // character with no skill at all, for whom row 0 is taken.
        for (int tries = 0; tries < 1000 && !row; tries++) {
            const martial_arts& r = t.rows[rand_div_int(t.count)];
            if (r.min_level <= skill && 1 + rand_div_int(skill) >= r.chance) row = &r;
        }
        if (!row) row = &t.rows[0];
        // A stunned or confused fighter never replaces the starting choice, so the blow is always
        // row 0.
        if (row->min_level > best->min_level && !player->stun && !player->confused) {
            best = row;
            if (wizard && cheat_xtra) msg_print("Attack re-selected.");
        }
    }
    return *best;
}

} // namespace

s16 martial_arts_blow(int dam, monster_type* m, u32* blow_special) {
    blow_table t = table_for_style();
    const monster_race* r = monster_effective_race(m);
    const martial_arts& row = choose_row(t);
    char name[80];
    describe_monster(name, m, 0);
    // The damage passed in is discarded; the technique's own dice replace it.
    dam = damroll(row.dd, row.ds);
    bool said = false, knee = false, slow = false;
    int stun = 0;
    // Only the first message is printed, so a special knee or kick line suppresses the general
    // description further down.
    auto say = [&](const char* fmt) {
        if (said) return;
        msg_printf(fmt, name);
        said = true;
    };
    if (row.effect & MA_KNEE) {
        if (r->flags1 & RF1_MALE) {
            say("You hit %s in the groin with your knee!");
            play_sound(59);
            knee = true;
        } else {
            say(row.desc);
        }
    }
    if (row.effect & MA_HUG) slow = true;
    if (row.effect & MA_KICK) {
        if ((r->flags1 & RF1_NEVER_MOVE) || race_symbol_in(*r, "UjmeEv$,DdsbBFIJQSXclnw!=?")) {
            say(row.desc);
        } else {
            say("You kick %s in the ankle.");
            slow = true;
        }
    }
    // Power 10 gives 5 + 0..4 + 1, a stun of 6 to 10.
    if ((row.effect & MA_STUN) && row.power) stun = row.power / 2 + rand_div_int(row.power / 2) + 1;
    if ((row.effect & MA_CUT) && rand_div_int(100) < row.power) *blow_special |= BLOW_SPECIAL_WOUND;
    if (row.effect) say(row.desc);
    bool critical = false;
    dam = critical_melee(t.skill * (1 + rand_div_int(10)), row.min_level, dam, -1, &critical);
    int res = stun_resistance(r);
    // Stuns and slowing are skipped if the blow should kill. The player's damage bonus counts in
    // this estimate but is not part of the returned damage.
    bool survives = dam + player->to_d < m->hp;
    if (knee && survives) {
        msg_printf("%^s moans in agony!", name);
        stun = 8 + rand_div_int(13);
        res /= 3;
    }
    // Skill 30 against level 20 succeeds on 21 to 30, one time in three. Uniques are exempt, and a
    // speed of 60 or less is not lowered further.
    if (slow && survives && !(r->flags1 & RF1_UNIQUE) && 1 + rand_div_int(std::max(t.skill, 1)) > m->level &&
        m->mspeed > 60) {
        msg_printf("%^s starts limping slower.", name);
        m->mspeed = byte(m->mspeed - 10);
    }
    // With skill 40, level 20 and resistance 44, the roll is 1 to 74 and must be below 40, so 39
    // of 74 blows stun. The total is capped at 255 to fit a byte.
    if (stun && survives && t.skill > 1 + rand_div_int(m->level + res + 10)) {
        msg_printf(m->stunned ? "%^s is still stunned." : "%^s is stunned.", name);
        m->stunned = byte(std::min(m->stunned + stun, 255));
    }
    return clamp_s16(dam);
}

// Immunity to cuts is read from the monster's base race, the rest from its effective race. Flags
// are noted as learned only when m->ml is set. A level 30 monster shrugs off 30 % of attempts, and
// one of level 100 or more shrugs off all of them, except poison it is susceptible to, which skips
// the roll and counts double.
void apply_bleed_poison(monster_type* m, u32 bits, int dam) {
    monster_race* r = monster_effective_race(m);
    monster_race& base = r_info[m->r_idx];
    char name[80];
    describe_monster(name, m, 0);
    if (bits & BLOW_SPECIAL_WOUND) {
        if (base.flags8 & RF8_NO_CUT) {
            if (m->ml) base.r_flags8 |= RF8_NO_CUT;
        } else if (rand_div_int(100) >= r->level) {
            msg_printf(m->bleeding ? "%^s is bleeding more strongly." : "%^s is bleeding.", name);
            // The sum is made in 64 bits and then clamped, so repeated wounds cannot wrap the
            // counter.
            m->bleeding = clamp_s16(s64(m->bleeding) + 2 * s64(dam));
        }
    }
    if (bits & BLOW_SPECIAL_POISON) {
        if (r->flags3 & RF3_IM_POIS) {
            if (m->ml) r->r_flags3 |= RF3_IM_POIS;
            return;
        }
        int add = 0;
        if (r->flags9 & RF9_SUSCEP_POIS) {
            if (m->ml) r->r_flags9 |= RF9_SUSCEP_POIS;
            add = 2 * dam;
        } else if (rand_div_int(100) >= r->level) {
            add = dam;
        }
        if (!add) return;
        msg_printf(m->poisoned ? "%^s is more poisoned." : "%^s is poisoned.", name);
        m->poisoned = clamp_s16(s64(m->poisoned) + add);
    }
}
