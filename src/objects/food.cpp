// The eat command and the effects of the food kinds.
#include "objects/food.h"

#include <algorithm>

#include "foundation/hooks.h"
#include "foundation/inkey.h"
#include "foundation/messages.h"
#include "foundation/random.h"
#include "game/game_state.h"
#include "gamedata/monster_info.h"
#include "gamedata/object_info.h"
#include "magic/player_damage.h"
#include "magic/player_effects.h"
#include "magic/player_side_effects.h"
#include "magic/stat_changes.h"
#include "monsters/monster_flags.h"
#include "objects/consumable_svals.h"
#include "objects/item_commands.h"
#include "objects/item_prompt.h"
#include "objects/item_use.h"
#include "objects/object_flags.h"
#include "objects/object_list.h"
#include "objects/object_record.h"
#include "player/derived_helpers.h"
#include "player/mimic_forms.h"
#include "player/pending_work.h"
#include "player/player_type.h"
#include "player/race_flags.h"
#include "player/innate_powers.h"
#include "player/timed_effects.h"

namespace {

// Runs the eat command: it prompts for an item, applies its effect, feeds the player and uses the
// item up. A hook may replace the built-in effect; otherwise food goes to food_effect, which picks
// harm, cure or treat by sval range, and corpse parts go to eat_corpse. These report whether the
// item made itself known. The kind is learnt before the item is used up, while its record can
// still be read.
constexpr int SOUND_EAT = 16;

bool poison_resisted() {
    return player->resist_pois || player->oppose_pois;
}

// The table's harmful rows: a timed ailment unless resisted, or a wound with a stat loss.
bool food_harm(int sval) {
    player_type& p = *player;
    switch (sval) {
    case SV_FOOD_POISON:
        // A resisted ailment returns false before the timer is touched. Otherwise the new turns
        // are added to those still running, so a second dose lengthens the ailment.
        return !poison_resisted() && set_poisoned(p.poisoned + rand_div_int(10) + 10);
    case SV_FOOD_BLINDNESS:
        return !p.resist_blind && set_blind(p.blind + rand_div_int(200) + 200);
    case SV_FOOD_PARANOIA:
        return !p.resist_fear && set_afraid(p.afraid + rand_div_int(10) + 10);
    case SV_FOOD_CONFUSION:
        return !p.resist_conf && set_confused(p.confused + rand_div_int(10) + 10);
    case SV_FOOD_HALLUCINATION:
        return !p.resist_chaos && set_image(p.image + rand_div_int(250) + 250);
    case SV_FOOD_PARALYSIS:
        return !p.free_act && set_paralyzed(p.paralyzed + rand_div_int(10) + 10);
    }
    struct wound {
        int sval, dice, stat;
    };
    static const wound wounds[] = {
        {.sval = SV_FOOD_WEAKNESS, .dice = 6, .stat = A_STR},
        {.sval = SV_FOOD_SICKNESS, .dice = 6, .stat = A_CON},
        {.sval = SV_FOOD_STUPIDITY, .dice = 8, .stat = A_INT},
        {.sval = SV_FOOD_NAIVETY, .dice = 8, .stat = A_WIS},
        {.sval = SV_FOOD_UNHEALTH, .dice = 10, .stat = A_CON},
        {.sval = SV_FOOD_DISEASE, .dice = 10, .stat = A_STR},
    };
    // The search result is read without a test for the end, so a harmful sval needs either a case
    // above or a row in the table. This holds for any kind added to the range food_effect sends
    // here.
    const wound& w =
        *std::find_if(std::begin(wounds), std::end(wounds), [&](const wound& r) { return r.sval == sval; });
    take_hit(damroll(w.dice, w.dice), "poisonous food");
    do_dec_stat(w.stat, 2);
    return true;
}

bool food_cure(int sval) {
    switch (sval) {
    case SV_FOOD_CURE_POISON:
        return set_poisoned(0);
    case SV_FOOD_CURE_BLINDNESS:
        return set_blind(0);
    case SV_FOOD_CURE_PARANOIA:
        return set_afraid(0);
    case SV_FOOD_CURE_CONFUSION:
        return set_confused(0);
    case SV_FOOD_CURE_SERIOUS:
        return hp_player(damroll(4, 8));
    case SV_FOOD_RESTORE_STR:
        return do_res_stat(A_STR, true);
    case SV_FOOD_RESTORE_CON:
        return do_res_stat(A_CON, true);
    }
    // An sval without a case of its own restores the whole run of stats. The |= calls do_res_stat
    // for each stat even after one has succeeded, where || would stop at the first.
    bool restored = false;
    for (int stat = A_STR; stat < STAT_COUNT; stat++)
        restored |= do_res_stat(stat, true);
    return restored;
}

void eat_athelas() {
    msg_print("A fresh, clean essence rises, driving away wounds and poison.");
    set_poisoned(0);
    set_stun(0);
    set_cut(0);
    if (!player->black_breath) return;
    msg_print("The hold of the Black Breath on you is broken!");
    player->black_breath = FALSE;
}

void read_fortune_cookie() {
    msg_print("That tastes good.");
    msg_print("There is message in the cookie. It says:");
    msg_print(nullptr);
    item_use_saying();
    msg_print(nullptr);
}

bool food_treat(int sval) {
    player_type& p = *player;
    switch (sval) {
    case SV_FOOD_BISCUIT:
    case SV_FOOD_JERKY:
    case SV_FOOD_RATION:
        msg_print("That tastes good.");
        return true;
    case SV_FOOD_SLIME_MOLD:
        msg_print("That tastes good.");
        if (rand_div_int(100) < 2) {
            p.powers_mod[PWR_GROW_MOLD] = TRUE;
            p.update |= PU_POWERS;
        }
        return true;
    case SV_FOOD_WAYBREAD:
        msg_print("That tastes very good.");
        set_poisoned(0);
        hp_player(damroll(4, 8));
        // Sets a fixed food level instead of adding to it. The eat command calls nourish
        // afterwards, which may add the kind's pval on top.
        set_food(14999);
        return true;
    case SV_FOOD_PINT_OF_ALE:
    case SV_FOOD_PINT_OF_WINE:
        msg_print("That tastes good.");
        return true;
    case SV_FOOD_ATHELAS:
        eat_athelas();
        return true;
    case SV_FOOD_GREAT_HEALTH:
        // hp_mod is an s16, so the sum is capped before the cast: 32700 + 70 gives 32767, not a
        // wrapped number. PU_HP asks for the hit points to be worked out again.
        p.hp_mod = static_cast<s16>(std::min(p.hp_mod + 70, 32767));
        msg_print("As you eat it you begin to feel your life flow getting stronger.");
        p.update |= PU_HP;
        return true;
    case SV_FOOD_FORTUNE_COOKIE:
        read_fortune_cookie();
        return true;
    }
    return false;
}

// Rot is how far the weight exceeds pval: weight 60 and pval 40 give 20, and the poison grows by
// 20 plus a roll on 20. The early return also keeps a zero or negative range out of the roll, and
// the total stops at 30000.
void poison_from_rot(const object_type* o) {
    s64 rot = s64(o->weight) - o->pval;
    if (rot <= 0 || poison_resisted()) return;
    s64 more = rand_div_int(static_cast<s32>(std::min<s64>(rot, 0x7fffffff))) + rot;
    set_poisoned(static_cast<int>(std::min<s64>(player->poisoned + more, 30000)));
}

struct corpse_meal {
    bool ident = false, use_up = true, stopped = false;
};

// The corpse rows: whole corpses and heads are nibbled (and stay), meat is swallowed, the rest is eaten
// whole. A corpse with only its bones left stops the meal.
corpse_meal eat_corpse_part(object_type* o) {
    corpse_meal meal;
    switch (o->sval) {
    case SV_CORPSE_CORPSE:
        // The corpse's weight includes its bones, so once bites have brought it down to the bone
        // weight of race pval2 there is no meat left.
        if (o->weight <= corpse_bone_weight(o->pval2)) {
            msg_print("There is not enough meat.");
            meal.stopped = true;
            return meal;
        }
        msg_print(o->timeout == 0 ? "Ugh! Raw meat!" : "That tastes good.");
        [[fallthrough]];
    case SV_CORPSE_HEAD:
        if (o->sval == SV_CORPSE_HEAD) msg_print("You feel rather sick.");
        // Both fall together, so weight minus pval, the measure of rot, is not changed by a bite.
        o->pval -= 10;
        o->weight -= 10;
        meal.use_up = false;
        meal.ident = true;
        return meal;
    case SV_CORPSE_MEAT:
        msg_print(o->timeout == 0 ? "You quickly swallow the meat." : "That tastes good.");
        meal.ident = true;
        // Any excess poisons here; eat_corpse then adds a second dose when the excess is above 10.
        if (o->timeout == 0 && o->weight > o->pval) poison_from_rot(o);
        return meal;
    }
    return meal;
}

// A corpse's meal; the nourishment it gives, or -1 when there was nothing to eat.
s32 eat_corpse(object_type* o, bool* ident, bool* use_up) {
    corpse_meal meal = eat_corpse_part(o);
    if (meal.stopped) return -1;
    *ident = meal.ident;
    *use_up = meal.use_up;
    corpse_effect(o, false);
    s32 nourishment = o->timeout != 0 ? 2000 : 2500;
    if (o->timeout == 0 && s64(o->weight) - o->pval > 10) poison_from_rot(o);
    // Eating shortens a timeout that is below the weight, by the ratio of the two: timeout 50 and
    // weight 100 give 50 * 50 / 100 = 25. The weight test keeps zero out of the division.
    if (o->timeout < o->weight && o->weight > 0)
        o->timeout = static_cast<s16>((s64(o->timeout) * 100 / o->weight) * o->timeout / 100);
    return nourishment;
}

void nourish(s32 nourishment) {
    player_type& p = *player;
    if (player_has_pr1(PR1_VAMPIRE) || (p.mimic_form && p.mimic_form == get_mimic_form("Vampire"))) {
        msg_print("Mere victuals hold scant sustenance for a being such as yourself.");
        if (p.food < 2000) msg_print("Your hunger can only be satisfied with fresh blood!");
    } else if (player_has_pr1(PR1_NO_FOOD)) {
        msg_print(player_has_pr1(PR1_UNDEAD) ? "The food of mortals is poor sustenance for you."
                                             : "Food is poor sustenance for you.");
        // A fortieth counts, so the 2500 of raw meat becomes 62. The sum is made in 64 bits and
        // clamped before the cast, so a large pval cannot wrap.
        set_food(static_cast<int>(std::clamp<s64>(s64(p.food) + nourishment / 40, 0, 30000)));
    } else {
        set_food(static_cast<int>(std::clamp<s64>(s64(p.food) + nourishment, 0, 30000)));
    }
}

} // namespace

bool item_tester_edible(const object_type* o_ptr) {
    return o_ptr->tval == TV_FOOD || o_ptr->tval == TV_CORPSE;
}

// An index outside the race table gives 0, so such a corpse can be eaten until its weight is gone.
// For a race of weight 150 the result is 90 with RF9_DROP_SKELETON and 52 without.
s32 corpse_bone_weight(int r_idx) {
    if (r_idx < 0 || r_idx >= max_r_idx) return 0;
    const monster_race& r = r_info[r_idx];
    return (r.flags9 & RF9_DROP_SKELETON) ? r.weight * 3 / 5 : r.weight * 7 / 20;
}

bool food_effect(int sval) {
    // The range tests rely on the harmful svals, and likewise the cures, being numbered in one run
    // between the named ends.
    if (sval >= SV_FOOD_POISON && sval <= SV_FOOD_DISEASE) return food_harm(sval);
    if (sval >= SV_FOOD_CURE_POISON && sval <= SV_FOOD_RESTORING) return food_cure(sval);
    return food_treat(sval);
}

void do_cmd_eat_food() {
    item_tester_hook = item_tester_edible;
    get_item_extra_prompt = "Food full name? ";
    get_item_extra_hook = find_item_by_full_name;
    int item;
    if (!get_item_aux(&item, "Eat which item? ", "You have nothing to eat.",
                      USE_INVEN | USE_FLOOR | USE_EXTRA))
        return;
    object_type* o = get_object(item);
    play_sound(SOUND_EAT);
    // Charged once an item is chosen: cancelling the prompt costs no energy, but trying a corpse
    // with no meat left does.
    energy_use = 100;
    int level = k_info[o->k_idx].level;
    bool ident = false, use_up_one = true, hooked = false;
    // Copied because the bottle test comes after use_up, when o may no longer hold this item.
    const int tval = o->tval, sval = o->sval;
    s32 nourishment = o->pval;
    // A hook that takes over supplies ident, but the item is still learnt, feeds the player by its
    // pval and is used up. It leaves no bottle.
    if (process_hooks_results(HOOK_EAT, "d", "(O)", o)) {
        ident = hook_results[0].num != 0;
        hooked = true;
    } else if (o->tval == TV_FOOD) {
        ident = food_effect(o->sval);
    } else {
        nourishment = eat_corpse(o, &ident, &use_up_one);
        if (nourishment < 0) return;
    }
    item_use_learn(o, level, ident);
    player->window |= PW_INVEN | PW_EQUIP | PW_PLAYER;
    nourish(nourishment);
    if (use_up_one) use_up(item, 1, true);
    // The pint's bottle comes after it is gone: a bottle sorted into the pack would move its slot.
    if (!hooked && tval == TV_FOOD && (sval == SV_FOOD_PINT_OF_ALE || sval == SV_FOOD_PINT_OF_WINE))
        item_use_leave(TV_BOTTLE, SV_BOTTLE_EMPTY);
}
