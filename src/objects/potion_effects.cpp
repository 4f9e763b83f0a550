// The effects of the built-in potion kinds, shared by the quaff command and fountains.
#include <algorithm>

#include "cave/area_mapping.h"
#include "foundation/colors.h"
#include "foundation/messages.h"
#include "foundation/random.h"
#include "foundation/script_host.h"
#include "magic/detection.h"
#include "magic/identify_pack.h"
#include "magic/player_damage.h"
#include "magic/player_effects.h"
#include "magic/player_side_effects.h"
#include "magic/sanity.h"
#include "magic/script_functions.h"
#include "magic/self_knowledge.h"
#include "magic/stat_change.h"
#include "magic/stat_changes.h"
#include "magic/teleport.h"
#include "objects/consumable_svals.h"
#include "objects/object_flags.h"
#include "objects/potions.h"
#include "player/birth_rolls.h"
#include "player/corruptions.h"
#include "player/experience.h"
#include "player/fates.h"
#include "player/pending_work.h"
#include "player/player_type.h"
#include "player/timed_effects.h"

namespace {

// Turns a potion's kind into its effect and reports whether the player noticed it. potion_effect
// picks the table by tval; first_potion sends the stat potions to stat_potion and tries the other
// groups in turn. A group returns false both for a kind it does not know and for an effect that
// went unnoticed, so the search then goes on; this works because no kind is named in two groups.
// The effects act on the shared player record, mostly through timer setters fed by raised.
constexpr int DETECT_RAD = 25;

// Adds in 64 bits before clamping, so a large counter cannot overflow: 29990 and 40 more give
// 30000. The amount may be negative, and the result may be as well.
int raised(s32 counter, s32 more) {
    return static_cast<int>(std::clamp<s64>(s64(counter) + more, -30000, 30000));
}

bool poison_resisted() {
    return player->resist_pois || player->oppose_pois;
}

bool black_breath_lifted() {
    if (!player->black_breath) return false;
    msg_print("The hold of the Black Breath on you is broken!");
    player->black_breath = FALSE;
    return true;
}

// The curing potions' five cures, in their order; whether any changed.
bool five_cures() {
    bool changed = set_blind(0);
    changed |= set_confused(0);
    changed |= set_poisoned(0);
    changed |= set_stun(0);
    changed |= set_cut(0);
    return changed;
}

// Resistance to confusion or to chaos blocks the whole potion. Otherwise confusion grows by 15 to
// 34, and hallucination follows half the time without counting towards the result.
bool amnesia_potion() {
    player_type& p = *player;
    if (p.resist_conf || p.resist_chaos) return false;
    bool noticed = set_confused(raised(p.confused, rand_div_int(20) + 15));
    if (rand_div_int(2) == 0) set_image(raised(p.image, rand_div_int(150) + 150));
    // In 12 cases of 13 the potion ends here; the thirteenth brings the blackout below, which is
    // always noticed.
    if (rand_div_int(13) != 0) return noticed;
    if (rand_div_int(3) == 0)
        lose_all_info();
    else
        wiz_dark();
    teleport_player(100);
    // Repeated after the teleport, so that it also acts from the new position, whichever branch
    // ran above.
    wiz_dark();
    msg_print("You wake up elsewhere with a sore head...");
    msg_print("You can't remember a thing, or how you got here!");
    return true;
}

void ruination_potion() {
    msg_print("Your nerves and muscles feel weak and lifeless!");
    take_hit(damroll(10, 10), "a potion of Ruination");
    for (int stat : {A_DEX, A_WIS, A_CON, A_STR, A_CHR, A_INT})
        dec_stat(stat, 25, 1);
}

// Drinks that are tasted, hurt or bewilder (water to detonations and death).
bool harmful_potion(int sval) {
    player_type& p = *player;
    switch (sval) {
    case SV_POTION_WATER:
    case SV_POTION_APPLE_JUICE:
    case SV_POTION_SLIME_MOLD:
        msg_print("You feel less thirsty.");
        return true;
    case SV_POTION_BLOOD:
        msg_print("You feel the blood of life running through your veins!");
        // The counter stops at 255 instead of wrapping to 0; the message appears either way.
        if (p.allow_one_death < 255) p.allow_one_death++;
        return true;
    case SV_POTION_SLOWNESS:
        return set_slow(raised(p.slow, rand_div_int(25) + 16));
    case SV_POTION_SALT_WATER:
        msg_print("The potion makes you vomit!");
        // Sets the food level outright instead of lowering it. The quaff command adds the potion's
        // own nourishment afterwards.
        set_food(99);
        set_poisoned(0);
        // Free action is not consulted here, unlike for the sleep potion below.
        set_paralyzed(raised(p.paralyzed, 4));
        return true;
    case SV_POTION_POISON:
        return !poison_resisted() && set_poisoned(raised(p.poisoned, rand_div_int(15) + 10));
    case SV_POTION_BLINDNESS:
        return !p.resist_blind && set_blind(raised(p.blind, rand_div_int(100) + 100));
    case SV_POTION_INVIS: {
        // One roll of 31 to 60 serves both timers, so they grow by the same amount. Only the first
        // setter decides whether the potion was noticed.
        int t = rand_div_int(30) + 31;
        bool noticed = set_invis(raised(p.tim_invisible, t), 35);
        set_tim_invis(raised(p.tim_invis, t));
        return noticed;
    }
    case SV_POTION_CONFUSION:
        return amnesia_potion();
    case SV_POTION_MUTATION:
        msg_print("You feel the dark corruptions of Morgoth coming over you !");
        gain_corruption(0);
        return true;
    case SV_POTION_SLEEP:
        return !p.free_act && set_paralyzed(raised(p.paralyzed, rand_div_int(4) + 4));
    case SV_POTION_RUINATION:
        ruination_potion();
        return true;
    case SV_POTION_DETONATIONS:
        msg_print("Massive explosions rupture your body!");
        take_hit(damroll(50, 20), "a potion of Detonation");
        set_stun(raised(p.stun, 75));
        set_cut(raised(p.cut, 5000));
        return true;
    case SV_POTION_DEATH:
        msg_print("A feeling of Death flows through your body.");
        take_hit(5000, "a potion of Death");
        return true;
    }
    return false;
}

bool mind_potion(int sval) {
    player_type& p = *player;
    switch (sval) {
    case SV_POTION_LEARNING:
        // The die has luck plus 7 sides: at a luck of 4 that is 11 sides and 4 to 14 points, at -4
        // it is 3 sides and 4 to 6 points. The cap keeps the sum within the 16-bit field.
        p.skill_points =
            static_cast<s16>(std::min(p.skill_points + rand_div_int(luck(-4, 4) + 7) + 4, 32767));
        cmsg_printf(TERM_L_GREEN, "You can increase %d more skills.", int(p.skill_points));
        return false;
    case SV_POTION_LOSE_MEMORIES:
        // Held life protects fully, and without experience there is nothing to lose. Otherwise a
        // quarter goes: 1000 points lose 250.
        if (p.hold_life || p.exp <= 0) return false;
        msg_print("You feel your memories fade.");
        lose_exp(p.exp / 4);
        return true;
    case SV_POTION_INFRAVISION:
        return set_tim_infra(raised(p.tim_infra, rand_div_int(100) + 101));
    case SV_POTION_DETECT_INVIS:
        return set_tim_invis(raised(p.tim_invis, rand_div_int(12) + 13));
    case SV_POTION_SPEED:
        // Only a player who is not yet hasted gets the full 16 to 40. A further potion adds just 5
        // to the counter and counts as unnoticed, which keeps repeated drinking from stacking long
        // hastes.
        if (p.fast == 0) return set_fast(rand_div_int(25) + 16, 10);
        set_fast(raised(p.fast, 5), 10);
        return false;
    case SV_POTION_RESIST_HEAT:
        return set_oppose_fire(raised(p.oppose_fire, rand_div_int(10) + 11));
    case SV_POTION_RESIST_COLD:
        return set_oppose_cold(raised(p.oppose_cold, rand_div_int(10) + 11));
    case SV_POTION_HEROISM: {
        bool changed = set_afraid(0);
        changed |= set_hero(raised(p.hero, rand_div_int(25) + 26));
        // The healing stands left of || on purpose: with the operands swapped, it would be skipped
        // whenever fear or heroism had changed.
        return hp_player(10) || changed;
    }
    case SV_POTION_BESERK_STRENGTH: {
        bool changed = set_afraid(0);
        changed |= set_shero(raised(p.shero, rand_div_int(25) + 26));
        return hp_player(30) || changed;
    }
    }
    return false;
}

// The results of the single cures are dropped, since this potion counts as noticed even by a
// healthy player.
bool life_potion() {
    msg_print("You feel life flow through your body!");
    restore_level();
    hp_player(5000);
    set_poisoned(0);
    set_blind(0);
    set_confused(0);
    set_image(0);
    set_stun(0);
    set_cut(0);
    for (int stat : {A_STR, A_CON, A_DEX, A_WIS, A_INT, A_CHR})
        do_res_stat(stat, true);
    black_breath_lifted();
    return true;
}

bool healing_potion(int sval) {
    player_type& p = *player;
    switch (sval) {
    case SV_POTION_SLOW_POISON:
        // Integer halving: a counter of 9 becomes 4, and a counter of 1 becomes 0, which ends the
        // poison.
        return set_poisoned(p.poisoned / 2);
    case SV_POTION_CURE_POISON:
        return set_poisoned(0);
    case SV_POTION_BOLDNESS:
        return set_afraid(0);
    case SV_POTION_CURE_LIGHT: {
        bool changed = hp_player(damroll(2, 8));
        changed |= set_blind(0);
        // raised has no floor at zero, so a cut of 6 reaches set_cut as -4.
        return set_cut(raised(p.cut, -10)) || changed;
    }
    case SV_POTION_CURE_SERIOUS: {
        bool changed = hp_player(damroll(4, 8));
        changed |= set_blind(0);
        changed |= set_confused(0);
        // Halves the cut first and then takes off 50: 200 becomes 50, and 80 becomes -10.
        return set_cut(raised(p.cut / 2, -50)) || changed;
    }
    case SV_POTION_CURE_CRITICAL:
        // The single | evaluates both sides. With || the cures would be skipped whenever the
        // healing had changed anything.
        return hp_player(damroll(6, 8)) | five_cures();
    case SV_POTION_HEALING:
        return hp_player(300) | five_cures();
    case SV_POTION_STAR_HEALING:
        return hp_player(1200) | five_cures();
    case SV_POTION_LIFE:
        return life_potion();
    case SV_POTION_CURING: {
        bool changed = hp_player(50);
        changed |= set_blind(0);
        changed |= set_poisoned(0);
        changed |= set_confused(0);
        changed |= set_stun(0);
        changed |= set_cut(0);
        changed |= set_image(0);
        return heal_insanity(50) || changed;
    }
    case SV_POTION_INVULNERABILITY:
        set_invuln(raised(p.invuln, rand_div_int(7) + 8));
        return true;
    }
    return false;
}

// Full mana makes the potion unnoticed. The fraction is cleared too, so the pool stands at exactly
// its maximum.
bool restore_mana() {
    player_type& p = *player;
    if (p.csp >= p.msp) return false;
    p.csp = p.msp;
    p.csp_frac = 0;
    msg_print("Your feel your head clear.");
    p.redraw |= PR_MANA;
    p.window |= PW_PLAYER;
    return true;
}

// The distance from the first kind of a range is the stat's number, so the kinds of each range
// must keep the order of the stats. Whatever lies in none of the three ranges raises every stat;
// first_potion sends augmentation here for that.
bool stat_potion(int sval) {
    if (sval >= SV_POTION_DEC_STR && sval <= SV_POTION_DEC_CHR)
        return do_dec_stat(sval - SV_POTION_DEC_STR, 2);
    if (sval >= SV_POTION_RES_STR && sval <= SV_POTION_RES_CHR)
        return do_res_stat(sval - SV_POTION_RES_STR, true);
    if (sval >= SV_POTION_INC_STR && sval <= SV_POTION_INC_CHR) return do_inc_stat(sval - SV_POTION_INC_STR);
    bool changed = false;
    for (int stat = A_STR; stat < STAT_COUNT; stat++)
        changed |= do_inc_stat(stat);
    return changed;
}

void star_enlightenment() {
    msg_print("You begin to feel more enlightened...");
    msg_print(nullptr);
    wiz_lite_extra();
    do_inc_stat(A_INT);
    do_inc_stat(A_WIS);
    detect_traps(DETECT_RAD);
    detect_doors(DETECT_RAD);
    detect_stairs(DETECT_RAD);
    detect_treasure(DETECT_RAD);
    detect_objects_gold(DETECT_RAD);
    detect_objects_normal(DETECT_RAD);
    identify_pack();
    self_knowledge(nullptr);
}

// Grants half the current experience plus 10, at most 100000: 1000 points gain 510, and the cap is
// reached at 199980. At 99999999 or more nothing happens.
bool experience_potion() {
    player_type& p = *player;
    if (p.exp >= 99999999) return false;
    s32 gain = std::min<s32>(p.exp / 2 + 10, 100000);
    msg_print("You feel more experienced.");
    gain_exp(gain);
    return true;
}

// Five separate rolls of 21 to 40, so the resistances run out at different times.
bool resistance_potion() {
    player_type& p = *player;
    set_oppose_acid(raised(p.oppose_acid, rand_div_int(20) + 21));
    set_oppose_elec(raised(p.oppose_elec, rand_div_int(20) + 21));
    set_oppose_fire(raised(p.oppose_fire, rand_div_int(20) + 21));
    set_oppose_cold(raised(p.oppose_cold, rand_div_int(20) + 21));
    set_oppose_pois(raised(p.oppose_pois, rand_div_int(20) + 21));
    return true;
}

bool knowledge_potion(int sval) {
    switch (sval) {
    case SV_POTION_RESTORE_MANA:
        return restore_mana();
    case SV_POTION_RESTORE_EXP:
        return restore_level();
    case SV_POTION_ENLIGHTENMENT:
        msg_print("An image of your surroundings forms in your mind...");
        wiz_lite();
        return true;
    case SV_POTION_STAR_ENLIGHTENMENT:
        star_enlightenment();
        return true;
    case SV_POTION_SELF_KNOWLEDGE:
        msg_print("You begin to know yourself a little better...");
        msg_print(nullptr);
        self_knowledge(nullptr);
        return true;
    case SV_POTION_EXPERIENCE:
        return experience_potion();
    case SV_POTION_RESISTANCE:
        return resistance_potion();
    case SV_POTION_NEW_LIFE:
        reroll_hp_table();
        return true;
    }
    return false;
}

bool first_potion(int sval) {
    // Restoring and raising are tested as one range, which relies on the raising kinds following
    // the restoring ones.
    if ((sval >= SV_POTION_DEC_STR && sval <= SV_POTION_DEC_CHR) ||
        (sval >= SV_POTION_RES_STR && sval <= SV_POTION_INC_CHR) || sval == SV_POTION_AUGMENTATION)
        return stat_potion(sval);
    return harmful_potion(sval) || mind_potion(sval) || healing_potion(sval) || knowledge_potion(sval);
}

// The module decides how long a form lasts; a module without the function, or a form it does not
// know (0), gives no form.
bool mimic_potion(int form) {
    player_type& p = *player;
    // A player already in a form keeps it: the potion neither replaces nor prolongs it.
    if (p.mimic_form || form <= 0 || !script_has_function("get_mimic_rand_dur")) return false;
    s32 duration = lua_get_mimic_rand_dur(form);
    // The third argument is two thirds of the player's level, rounded down: level 30 gives 20 and
    // level 10 gives 6.
    set_mimic(duration, form, p.lev * 2 / 3);
    p.redraw |= PR_TITLE;
    p.update |= PU_BONUS;
    return true;
}

// Apart from the mimic potion these differ only in their dice: 4 to 32, 8 to 64, 12 to 96 and 10
// to 1000 points of sanity.
bool second_potion(int sval, int pval2) {
    switch (sval) {
    case SV_POTION2_MIMIC:
        return mimic_potion(pval2);
    case SV_POTION2_CURE_LIGHT_SANITY:
        return heal_insanity(damroll(4, 8));
    case SV_POTION2_CURE_SERIOUS_SANITY:
        return heal_insanity(damroll(8, 8));
    case SV_POTION2_CURE_CRITICAL_SANITY:
        return heal_insanity(damroll(12, 8));
    case SV_POTION2_CURE_SANITY:
        return heal_insanity(damroll(10, 100));
    }
    return false;
}

} // namespace

bool item_tester_potion(const object_type* o_ptr) {
    return o_ptr->tval == TV_POTION || o_ptr->tval == TV_POTION2;
}

// Any tval other than TV_POTION is read as the second table, so callers should pass only what
// item_tester_potion accepts.
bool potion_effect(int tval, int sval, int, int pval2) {
    return tval == TV_POTION ? first_potion(sval) : second_potion(sval, pval2);
}
