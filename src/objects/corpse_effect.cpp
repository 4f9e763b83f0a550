// What a corpse passes on from its race: the blows' poisons and ailments, the breaths, and the
// resistances, cures and summons of a wholesome one.
#include <algorithm>
#include <cstring>

#include "cave/level_state.h"
#include "foundation/messages.h"
#include "foundation/random.h"
#include "gamedata/monster_info.h"
#include "magic/elemental_damage.h"
#include "magic/player_damage.h"
#include "magic/player_side_effects.h"
#include "magic/stat_change.h"
#include "monsters/blow_effects.h"
#include "monsters/monster_flags.h"
#include "monsters/monster_melee.h"
#include "monsters/monster_summon.h"
#include "objects/food.h"
#include "objects/object_flags.h"
#include "player/experience.h"
#include "player/player_type.h"
#include "player/timed_effects.h"

namespace {

// The state of one meal or cut, made by corpse_effect() and passed through each step. Later steps
// depend on what earlier ones left here, so their order matters.
struct corpse_work {
    object_type* o;
    const monster_race* r;
    // Strength of the breath left in the corpse; 0 means that no breath goes off. It is set once
    // and not lowered when a breath is spent.
    s32 power = 0;
    // idam holds the value of the last blow handled and brdam that of the last breath; both stay 0
    // until such a step runs.
    s64 idam = 0, brdam = 0;
    // Once set it is never cleared, and it denies the player the corpse's benefits.
    bool harmful = false;
};

// Counters are raised through their setters; a corpse's huge freshness never overflows the sum.
int raised(s32 counter, s64 more) {
    // The sum is made in 64 bits and then limited to 30000 either way, which fits the 16-bit
    // counters.
    return static_cast<int>(std::clamp<s64>(s64(counter) + more, -30000, 30000));
}
int small(s64 v) {
    return static_cast<int>(std::clamp<s64>(v, -30000, 30000));
}

bool poison_resisted() {
    return player->resist_pois || player->oppose_pois;
}

// Methods outside the list, up to and including RBM_MOAN, pass nothing on; every number above it
// does.
bool blow_method_acts(int method) {
    switch (method) {
    case RBM_HIT:
    case RBM_TOUCH:
    case RBM_PUNCH:
    case RBM_KICK:
    case RBM_CLAW:
    case RBM_XXX1:
    case RBM_BUTT:
    case RBM_CRUSH:
    case RBM_CHARGE:
    case RBM_CRAWL:
    case RBM_EXPLODE:
    case RBM_XXX4:
        return true;
    }
    return method > RBM_MOAN;
}

// An acid or fire blow burns when the player is not immune and it has damage; else it hardens.
void elemental_blow(corpse_work& w, s64 dam, bool immune, bool resist, bool oppose, const char* killer,
                    s16 counter, bool (*harden)(int)) {
    // Each protection cuts the damage to a third, rounded up, and the two add up: 10 becomes 4
    // with one and 2 with both. Rounding up means that damage above zero never vanishes.
    if (!immune && dam > 0) {
        if (resist) dam = (dam + 2) / 3;
        if (oppose) dam = (dam + 2) / 3;
        take_hit(small(dam), killer);
        w.harmful = true;
    } else {
        // Reached by an immune player or when a stale corpse brings the damage to 0. The meal then
        // lengthens the temporary resistance and is not marked harmful.
        harden(raised(counter, w.idam));
    }
}

// Holding life gives about an even chance to lose nothing, and otherwise cuts the loss to a tenth.
void drain_life(int n) {
    player_type& p = *player;
    msg_print("A black aura surrounds the corpse!");
    if (p.hold_life && rand_div_int(100) < 50) {
        msg_print("You keep hold of your life force!");
        return;
    }
    // With n of 10 and 5000 experience the loss is 10 to 60 from the dice plus 2 * 50 = 100.
    s32 loss = damroll(n, 6) + 2 * (p.exp / 100);
    if (p.hold_life) {
        msg_print("You feel your life slipping away!");
        lose_exp(loss / 10);
    } else {
        msg_print("You feel your life draining away!");
        lose_exp(loss);
    }
}

// dam grows with freshness while idam grows with staleness, so most ailments that add both strike
// from either kind of corpse. Only poison that takes hold, and acid or fire that burns, mark the
// meal harmful here.
void blow_effect(corpse_work& w, int effect, s64 dam, s64 mdam) {
    player_type& p = *player;
    s64 idam = w.idam;
    switch (effect) {
    case RBE_POISON:
        // The comma ties both actions to the test: a resisted poison neither adds to the counter
        // nor marks the meal harmful.
        if (!poison_resisted()) set_poisoned(raised(p.poisoned, dam + idam + 10)), w.harmful = true;
        break;
    case RBE_ACID:
        elemental_blow(w, dam, p.immune_acid, p.resist_acid, p.oppose_acid, "acidic food", p.oppose_acid,
                       set_oppose_acid);
        break;
    case RBE_FIRE:
        elemental_blow(w, dam, p.immune_fire, p.resist_fire, p.oppose_fire, "a fiery meal", p.oppose_fire,
                       set_oppose_fire);
        break;
    case RBE_BLIND:
        if (!p.resist_blind) set_blind(raised(p.blind, 2 * dam + 2 * idam + 20));
        break;
    case RBE_CONFUSE:
        if (!p.resist_conf) set_confused(raised(p.confused, dam + idam + 10));
        if (!p.resist_chaos && rand_div_int(small(mdam - dam)) != 0)
            set_image(raised(p.image, 10 * dam + 10 * idam + 100));
        break;
    case RBE_TERRIFY:
        if (!p.resist_fear) set_afraid(raised(p.afraid, dam + idam + 10));
        break;
    case RBE_PARALYZE:
        if (!p.free_act) set_paralyzed(raised(p.paralyzed, dam + idam + 10));
        break;
    case RBE_LOSE_STR:
    case RBE_LOSE_INT:
    case RBE_LOSE_WIS:
    case RBE_LOSE_DEX:
    case RBE_LOSE_CON:
    case RBE_LOSE_CHR:
        // Needs the six RBE_LOSE codes to run in the same order as the stats from A_STR on.
        do_dec_stat(A_STR + effect - RBE_LOSE_STR, 2);
        break;
    case RBE_LOSE_ALL:
        for (int stat = A_STR; stat < STAT_COUNT; stat++)
            do_dec_stat(stat, 2);
        // The freshness is used up, so the blows still to come in corpse_blows() deal a dam of 0,
        // while their idam becomes large.
        w.o->pval = 0;
        break;
    case RBE_EXP_10:
    case RBE_EXP_20:
    case RBE_EXP_40:
    case RBE_EXP_80:
        // The four codes must be consecutive: the shift turns them into 10, 20, 40 and 80 dice.
        drain_life(10 << (effect - RBE_EXP_10));
        w.o->pval = 0;
        break;
    case RBE_INSANITY:
        msg_print("You feel your sanity slipping away!");
        take_sanity_hit(small(dam), "eating an insane monster");
        break;
    case RBE_HALLU:
        if (!p.resist_chaos && rand_div_int(small(mdam - dam)) != 0)
            set_image(raised(p.image, 10 * dam + 10 * idam + 50));
        break;
    }
}

void corpse_blows(corpse_work& w) {
    for (const monster_blow& b : w.r->blow) {
        if (b.method == RBM_NONE) continue;
        // A drained corpse has freshness 0: the ratio is taken against at least 1.
        s64 fresh = std::max<s64>(w.o->pval, 1), weight = std::max<s64>(w.o->weight, 1);
        // A roll of 12 on freshness 300 and weight 100 gives 12 * 300 / 100 / 2 = 18. The unraised
        // freshness is used here, so a drained corpse gives 0.
        s64 dam = s64(damroll(b.d_dice, b.d_side)) * w.o->pval / weight / 2;
        // A separate roll, multiplied by how far the weight exceeds the freshness but at least by
        // 2: weight 900 on freshness 100 multiplies by 9.
        w.idam = s64(damroll(b.d_dice, b.d_side)) * std::max<s64>(2, weight / fresh);
        s64 mdam = s64(maxroll(b.d_dice, b.d_side)) * 2;
        if (blow_method_acts(b.method)) blow_effect(w, b.effect, dam, mdam);
    }
}

// The corpse loses what it breathed; its freshness becomes what is left.
void spend_breath(corpse_work& w) {
    w.o->weight = std::max(w.o->weight - w.power, 0);
    w.o->pval = w.o->weight;
}

// The divisor runs from 7 to 12, so a resisted 60 becomes 51 at most and 30 at least. The flag is
// returned so that a caller can hang its extra effect on the same test.
bool resist_scaled(s64& dam, bool resist) {
    if (resist) dam = dam * 6 / (rand_div_int(6) + 7);
    return resist;
}

// Holding life averts the loss about three times in four. Failing that, with bases 500 and 5000
// and 50000 experience, a holder loses 500 + 100 and anyone else 5000 + 1000.
void life_blast(s32 kept_base, s32 lost_base) {
    player_type& p = *player;
    if (p.hold_life && rand_div_int(100) < 75) {
        msg_print("You keep hold of your life force!");
    } else if (p.hold_life) {
        msg_print("You feel your life slipping away!");
        lose_exp(kept_base + 2 * (p.exp / 1000));
    } else {
        msg_print("You feel your life draining away!");
        lose_exp(lost_base + 2 * (p.exp / 100));
    }
}

struct element_breath {
    u32 flag;
    const char* message;
    const char* killer;
    bool spends; // the breath costs the corpse weight; else its freshness is gone
};

// Acid, lightning, fire and cold: a gush that hurts unless immune, or with no power a resistance.
void element_breaths(corpse_work& w) {
    player_type& p = *player;
    // The row order, acid, lightning, fire, cold, is shared with the four arrays below; all five
    // are read with one index and must be changed together.
    static const element_breath rows[] = {
        {.flag = RF4_BR_ACID,
         .message = "You are hit by a gush of acid!",
         .killer = "a gush of acid",
         .spends = false},
        {.flag = RF4_BR_ELEC,
         .message = "You receive a heavy shock!",
         .killer = "an electric shock",
         .spends = true},
        {.flag = RF4_BR_FIRE,
         .message = "Roaring flames engulf you!",
         .killer = "an explosion",
         .spends = false},
        {.flag = RF4_BR_COLD,
         .message = "You are caught in a freezing liquid!",
         .killer = "a chilling blast",
         .spends = true},
    };
    const bool immune[] = {bool(p.immune_acid), bool(p.immune_elec), bool(p.immune_fire),
                           bool(p.immune_cold)};
    void (*const hurt[])(int, const char*) = {acid_dam, elec_dam, fire_dam, cold_dam};
    bool (*const harden[])(int) = {set_oppose_acid, set_oppose_elec, set_oppose_fire, set_oppose_cold};
    // Pointers rather than values, so each counter is read at the moment it is raised.
    s16* counters[] = {&p.oppose_acid, &p.oppose_elec, &p.oppose_fire, &p.oppose_cold};
    for (int i = 0; i < 4; i++) {
        if (!(w.r->flags4 & rows[i].flag)) continue;
        // Without power there is no gush: the corpse adds 10 to 19 turns of resistance instead,
        // keeps its weight and freshness, and is not marked harmful.
        if (w.power <= 0) {
            harden[i](raised(*counters[i], rand_div_int(10) + 10));
            continue;
        }
        w.brdam = std::min(w.power / 3, 1600);
        msg_print(rows[i].message);
        // An immune player still sees the message and the corpse still pays for the breath, but
        // the meal does not become harmful.
        if (!immune[i] && w.brdam > 0) hurt[i](small(w.brdam), rows[i].killer), w.harmful = true;
        if (rows[i].spends)
            spend_breath(w);
        else
            w.o->pval = 0;
    }
}

void poison_breath(corpse_work& w) {
    player_type& p = *player;
    w.brdam = std::min(w.power / 3, 800);
    msg_print("You are surrounded by toxic gases!");
    // Permanent and temporary resistance each cut to a third, so both together leave about a
    // ninth. Either one alone also prevents the poisoning, though not the damage.
    if (p.resist_pois) w.brdam = (w.brdam + 2) / 3;
    if (p.oppose_pois) w.brdam = (w.brdam + 2) / 3;
    if (!poison_resisted()) set_poisoned(raised(p.poisoned, rand_div_int(small(w.brdam)) + 10));
    take_hit(small(w.brdam), "toxic gases");
    spend_breath(w);
    w.harmful = true;
}

void nether_breath(corpse_work& w) {
    w.brdam = std::min(w.power / 6, 550);
    msg_print("A black aura surrounds the corpse!");
    // Resisting nether spares the experience altogether. The two bases are equal, so holding life
    // matters only for the share taken from experience.
    if (!resist_scaled(w.brdam, player->resist_neth)) life_blast(200, 200);
    take_hit(small(w.brdam), "an unholy blast");
    w.harmful = true;
    spend_breath(w);
}

void chaos_breath(corpse_work& w) {
    player_type& p = *player;
    w.brdam = std::min(w.power / 6, 600);
    msg_print("A swirling cloud surrounds you!");
    resist_scaled(w.brdam, p.resist_chaos);
    if (!p.resist_conf) set_confused(raised(p.confused, rand_div_int(20) + 10));
    if (!p.resist_chaos) set_image(raised(p.image, rand_div_int(10) + 1));
    // Experience is lost only when both resistances are missing; either one is enough to keep it.
    if (!p.resist_neth && !p.resist_chaos) life_blast(500, 5000);
    take_hit(small(w.brdam), "chaotic forces");
    w.o->pval = 0;
}

void plasma_breath(corpse_work& w) {
    player_type& p = *player;
    w.brdam = std::min(w.power / 6, 150);
    msg_print("Searing flames engulf the corpse!");
    // Unlike acid or poison, having both protections still cuts the damage only once.
    if (p.resist_fire || p.oppose_fire) w.brdam = (w.brdam + 2) / 3;
    // The limit for the roll grows with the damage and meets its ceiling smoothly: 20 damage gives
    // 20, 40 gives 35, and anything above stays at 35.
    if (!p.resist_sound)
        set_stun(raised(p.stun, 1 + rand_div_int(w.brdam > 40 ? 35 : small(w.brdam * 3 / 4 + 5))));
    take_hit(small(w.brdam), "an explosion");
    w.harmful = true;
    w.o->pval = 0;
}

void other_breaths(corpse_work& w) {
    player_type& p = *player;
    u32 f4 = w.r->flags4;
    if (w.power <= 0) return;
    if (f4 & RF4_BR_POIS) poison_breath(w);
    if (f4 & RF4_BR_NETH) nether_breath(w);
    if (f4 & RF4_BR_CONF) {
        msg_print("A strange liquid splashes on you!");
        // This breath works out no damage of its own. It uses what the last breath before it and
        // the last blow left behind, so moving it changes how long the confusion lasts.
        if (!p.resist_conf) set_confused(raised(p.confused, w.brdam + w.idam + 10));
        spend_breath(w);
    }
    if (f4 & RF4_BR_CHAO) chaos_breath(w);
    if (f4 & RF4_BR_DISE) {
        w.brdam = std::min(w.power / 6, 500);
        msg_print("You are blasted by raw mana!");
        if (!resist_scaled(w.brdam, p.resist_disen)) apply_disenchant(0);
        take_hit(small(w.brdam), "raw mana");
        w.o->pval = 0;
    }
    if (f4 & RF4_BR_PLAS) plasma_breath(w);
}

// Goes by the race's symbol and immunities alone; neither freshness nor breath power counts, so
// even an old corpse or a cut can do this.
void symbol_effects(corpse_work& w) {
    player_type& p = *player;
    if (w.r->d_char == 'j' && (w.r->flags3 & RF3_IM_ACID)) {
        s32 d = damroll(8, 8);
        if (!p.immune_acid && d > 0) {
            if (p.resist_acid) d = (d + 2) / 3;
            if (p.oppose_acid) d = (d + 2) / 3;
            take_hit(d, "acidic food");
        }
        // Set even for an immune player, unlike in elemental_blow(), so such a corpse never gives
        // benefits.
        w.harmful = true;
    }
    // The symbol is tested for zero first because strchr() also finds the string's terminator, and
    // a race without a symbol would match.
    if (w.r->d_char && std::strchr("ijkmS,", w.r->d_char) && (w.r->flags3 & RF3_IM_POIS)) {
        if (!poison_resisted()) set_poisoned(raised(p.poisoned, rand_div_int(15) + 10));
        w.harmful = true;
    }
}

void corpse_summons(const monster_race& r) {
    struct summon_row {
        u32 flag;
        int type, times;
    };
    static const summon_row rows[] = {
        {.flag = RF6_S_THUNDERLORD, .type = SUMMON_THUNDERLORD, .times = 1},
        {.flag = RF6_S_DEMON, .type = SUMMON_DEMON, .times = 1},
        {.flag = RF6_S_KIN, .type = SUMMON_KIN, .times = 1},
        {.flag = RF6_S_HI_DEMON, .type = SUMMON_HI_DEMON, .times = 1},
        {.flag = RF6_S_MONSTER, .type = 0, .times = 1},
        {.flag = RF6_S_MONSTERS, .type = 0, .times = 8},
        {.flag = RF6_S_UNDEAD, .type = SUMMON_UNDEAD, .times = 1},
        {.flag = RF6_S_DRAGON, .type = SUMMON_DRAGON, .times = 1},
        {.flag = RF6_S_ANT, .type = SUMMON_ANT, .times = 1},
        {.flag = RF6_S_SPIDER, .type = SUMMON_SPIDER, .times = 1},
        {.flag = RF6_S_HOUND, .type = SUMMON_HOUND, .times = 1},
        {.flag = RF6_S_HYDRA, .type = SUMMON_HYDRA, .times = 1},
        {.flag = RF6_S_ANGEL, .type = SUMMON_ANGEL, .times = 1},
        {.flag = RF6_S_HI_DRAGON, .type = SUMMON_HI_DRAGON, .times = 1},
        {.flag = RF6_S_HI_UNDEAD, .type = SUMMON_HI_UNDEAD, .times = 1},
        {.flag = RF6_S_WRAITH, .type = SUMMON_WRAITH, .times = 1},
        {.flag = RF6_S_UNIQUE, .type = SUMMON_UNIQUE, .times = 1},
    };
    // The flags are handled independently, so a race with several of them summons for each;
    // RF6_S_MONSTERS makes eight attempts.
    for (const summon_row& row : rows) {
        if (!(r.flags6 & row.flag)) continue;
        for (int i = 0; i < row.times; i++)
            summon_specific_friendly(player->py, player->px, dun_level, row.type, false);
    }
}

void corpse_benefits(const monster_race& r) {
    player_type& p = *player;
    struct immunity_row {
        u32 flag;
        // A pointer to the member lets one loop read whichever counter the row names.
        s16 player_type::*counter;
        bool (*set)(int);
    };
    static const immunity_row rows[] = {
        {.flag = RF3_IM_ACID, .counter = &player_type::oppose_acid, .set = set_oppose_acid},
        {.flag = RF3_IM_ELEC, .counter = &player_type::oppose_elec, .set = set_oppose_elec},
        {.flag = RF3_IM_FIRE, .counter = &player_type::oppose_fire, .set = set_oppose_fire},
        {.flag = RF3_IM_COLD, .counter = &player_type::oppose_cold, .set = set_oppose_cold},
        {.flag = RF3_IM_POIS, .counter = &player_type::oppose_pois, .set = set_oppose_pois},
    };
    for (const immunity_row& row : rows)
        if (r.flags3 & row.flag) row.set(raised(p.*row.counter, rand_div_int(10) + 10));
    // The race's level sets the floor: at level 30 this adds 90 to 114.
    if (r.flags3 & RF3_RES_NETH) set_protevil(raised(p.protevil, rand_div_int(25) + 3 * r.level));
    // Adds to whatever the fire immunity row gave just before, since the counter is read afresh.
    if (r.flags3 & RF3_RES_PLAS) set_oppose_fire(raised(p.oppose_fire, rand_div_int(20) + 20));
    if (r.flags3 & RF3_NO_FEAR) set_afraid(0);
    if (r.flags3 & RF3_NO_STUN) set_stun(0);
    if (r.flags3 & RF3_NO_CONF) set_confused(0);
    corpse_summons(r);
}

} // namespace

// Runs the steps on one shared record: blows, the four elements, the other breaths, symbol
// effects, and last the benefits. An invalid race index ends it before the race table is touched.
void corpse_effect(object_type* o_ptr, bool cutting) {
    if (o_ptr->pval2 < 0 || o_ptr->pval2 >= max_r_idx) return;
    corpse_work w{.o = o_ptr, .r = &r_info[o_ptr->pval2]};
    s32 race_weight = w.r->weight;
    // Only freshness above the race's weight gives power, a fifth of the excess and at most a
    // fifth of that weight. For weight 1000, freshness 1500 gives 100, and 2000 or more gives 200.
    if (o_ptr->pval > race_weight) w.power = std::min((o_ptr->pval - race_weight) / 5, race_weight / 5);
    o_ptr->weight = std::max(o_ptr->weight, 1);
    o_ptr->pval = std::max(o_ptr->pval, 1);
    // Only a whole corpse can breathe. Cutting always lets the breath out, while eating does so
    // about once in weight / 5 times: 1 in 200 at weight 1000.
    if (o_ptr->sval != SV_CORPSE_CORPSE || (!cutting && rand_div_int(o_ptr->weight / 5) != 0)) w.power = 0;
    if (!cutting) corpse_blows(w);
    element_breaths(w);
    other_breaths(w);
    symbol_effects(w);
    // Must stay last, because any step above may have marked the meal harmful.
    if (!w.harmful && !cutting && o_ptr->sval != SV_CORPSE_MEAT) corpse_benefits(*w.r);
}
