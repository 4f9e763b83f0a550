// What a monster's blow does to the player, by its effect.
#include "monsters/blow_effects.h"

#include <cstring>

#include "cave/level_quest.h"
#include "cave/level_state.h"
#include "cave/tracking.h"
#include "foundation/colors.h"
#include "foundation/messages.h"
#include "foundation/random.h"
#include "game/black_market.h"
#include "gamedata/monster_info.h"
#include "gamedata/options.h"
#include "magic/earthquake.h"
#include "magic/elemental_damage.h"
#include "magic/player_damage.h"
#include "magic/stat_change.h"
#include "magic/player_side_effects.h"
#include "monsters/monster_pain.h"
#include "monsters/monster_list.h"
#include "monsters/monster_place.h"
#include "objects/item_labels.h"
#include "objects/lookup_kind.h"
#include "objects/object_desc.h"
#include "objects/object_flags.h"
#include "objects/object_record.h"
#include "objects/pack.h"
#include "player/experience.h"
#include "player/mimic_forms.h"
#include "player/pending_work.h"
#include "player/player_type.h"
#include "player/skills.h"
#include "player/stat_tables.h"
#include "player/timed_effects.h"

// Turns the effect code of one hit into damage, ailments and losses for the player.
// apply_blow_effect is the way in: it offers the code to apply_theft_effect first, and runs its
// own switch only when that one does not know the code. The blow_hit record carries the input and
// also brings results back to the caller: the damage as finally dealt, and the obvious and thief
// marks. The order of damage and side effect differs between cases and matters, because the side
// effects read the player's current state.
#define GOLD_THEFT_SVAL 9
#define GOLD_PER_OBJECT 15000

namespace {

// A symbiote has no monster slot of its own (its m_idx is 0), so there is nobody to remember the
// resistance.
void learn(const blow_hit* h, int what) {
    if (!h->symbiote) monster_learn_resist(h->m_idx, what);
}

// Armour takes off up to three fifths, reached at 150. For 100 damage, armour 50 leaves 100 - 100
// * 50 / 250 = 80, and 150 or more leaves 40. The division drops fractions, so 10 damage against
// armour 20 stays 10. Negative armour adds damage.
int armour_reduced(int damage, int armour) {
    return damage - damage * (armour < 150 ? armour : 150) / 250;
}

// The chance in percent is the dexterity table's value plus the player's level; a paralyzed player
// gets no roll at all.
bool saved_by_dexterity() {
    return !player->paralyzed && rand_div_int(100) < adj_dex_safe[player->stat_ind[A_DEX]] + player->lev;
}

// A pack slot holding an item the test accepts, from at most ten random draws; -1 none.
template <typename Test> int draw_pack_slot(Test fits) {
    for (int k = 0; k < 10; k++) {
        int i = rand_div_int(INVEN_PACK);
        object_type* o = &player->inventory_real[i];
        // An empty or unfit slot uses up its draw, so the fewer fitting items the pack holds, the
        // more often the result is -1 even though one exists.
        if (o->k_idx && fits(o)) return i;
    }
    return -1;
}

// Either kind of poison resistance blocks this fully. Otherwise the new poison is added to what is
// left of the old: 6 to rlev + 5 more turns on the counter.
void poison(const blow_hit* h) {
    if (!player->resist_pois && !player->oppose_pois) set_poisoned(player->poisoned + rand_div_int(h->rlev) + 6);
}

// Heals the monster by charges times its level times the stack size, then empties the stack. A
// stack of 2 with pval 10 drained at level 30 gives 10 * 30 * 2 = 600 hit points, capped at maxhp.
void drain_charges(blow_hit* h) {
    int i = draw_pack_slot([](const object_type* o) {
        return (o->tval == TV_STAFF || o->tval == TV_WAND) && o->pval > 0 && !object_is_artifact(o);
    });
    if (i < 0) return;
    object_type* o = &player->inventory_real[i];
    msg_print("Energy drains from your pack!");
    h->obvious = true;
    monster_type* m = &m_list[h->m_idx];
    // Worked out in long long, so a large product cannot wrap before the cap is applied, and
    // before pval is cleared below.
    long long heal = (long long)o->pval * h->rlev * o->number;
    m->hp = (s32)(m->hp + heal > m->maxhp ? m->maxhp : m->hp + heal);
    if (tracked_monster == h->m_idx) player->redraw |= PR_HEALTH;
    o->pval = 0;
    player->notice |= PN_COMBINE | PN_REORDER;
    player->window |= PW_INVEN;
}

// Takes about a tenth of the player's gold, or about a twentieth when that would pass 5000, and
// hands it to the thief as coin objects. A saving throw on dexterity stops the theft, yet the
// thief still flees in two cases of three.
void steal_gold(blow_hit* h) {
    if (saved_by_dexterity()) {
        msg_print("You quickly protect your money pouch!");
        if (rand_div_int(3)) h->thief = true;
        return;
    }
    s32 au = player->au;
    s32 gold = rand_div_int(25) + au / 10 + 1;
    if (gold < 2) gold = 2;
    // With 60000 gold the first roll gives 6001 to 6025, so it is rolled again as 3001 to 6000.
    // With 1000 gold the first roll, 101 to 125, stands.
    if (gold > 5000) gold = rand_div_int(3000) + au / 20 + 1;
    // Must follow the minimum of 2 above: a player with no gold ends at 0 here, which leads to the
    // message that nothing was stolen.
    if (gold > au) gold = au;
    player->au -= gold;
    if (gold <= 0) {
        msg_print("Nothing was stolen.");
    } else {
        msg_print("Your purse feels lighter.");
        if (player->au) msg_printf("%ld coins were stolen!", (long)gold);
        else msg_print("All of your coins were stolen!");
        // Without a coin kind for the hoard the coins are simply gone: an empty record must not enter it.
        s16 k_idx = lookup_kind(TV_GOLD, GOLD_THEFT_SVAL);
        monster_type* m = &m_list[h->m_idx];
        // Splits the sum so that no coin object holds more than GOLD_PER_OBJECT: 40000 becomes
        // 15000, 15000 and 10000.
        for (s32 left = gold; k_idx && left > 0; left -= GOLD_PER_OBJECT) {
            object_type coins;
            object_prep(&coins, k_idx);
            coins.pval = left > GOLD_PER_OBJECT ? GOLD_PER_OBJECT : left;
            monster_carry(m, h->m_idx, &coins);
        }
    }
    player->redraw |= PR_GOLD;
    player->window |= PW_PLAYER;
    // Set even when the purse was empty, so the thief flees either way.
    h->thief = true;
}

// Takes a single item from a random pack slot, never an artifact. The copy is made and the message
// printed before the pack changes, since removing the item can empty the slot that o points to.
void steal_item(blow_hit* h) {
    if (saved_by_dexterity()) {
        msg_print("You grab hold of your backpack!");
        h->thief = true;
        return;
    }
    int i = draw_pack_slot([](const object_type* o) { return !object_is_artifact(o); });
    if (i < 0) return;
    object_type* o = &player->inventory_real[i];
    char name[160];
    object_desc_buf(name, o, FALSE, 3);
    msg_printf("%sour %s (%c) was stolen!", o->number > 1 ? "One of y" : "Y", name, index_to_label(i));
    object_type copy;
    object_copy(&copy, o);
    // The copy starts with the whole stack's count; without this the thief would get all of it
    // while the pack loses one.
    copy.number = 1;
    // A wand keeps its share of the stack's charges; a stack of none shares nothing.
    if (o->tval == TV_WAND && o->number >= 1) {
        // With 3 wands sharing 10 charges, the stolen one takes 10 / 3 = 3 and the pack keeps 7,
        // so no charge is made or lost.
        copy.pval = o->pval / o->number;
        o->pval -= copy.pval;
    }
    const char* race_name = r_name + r_info[h->race].name;
    // With testing_carry set the thief holds the item. Otherwise a race with "black market" in its
    // name passes it on in half the cases, and in the remaining cases the item is simply gone.
    if (testing_carry) {
        monster_carry(&m_list[h->m_idx], h->m_idx, &copy);
    } else if (std::strstr(race_name, "black market") && rand_div_int(2)) {
        if (cheat_xtra || cheat_peek) msg_print("Moving object to black market...");
        give_to_black_market(&copy);
    }
    inven_item_increase(i, -1);
    inven_item_optimize(i);
    h->obvious = true;
    h->thief = true;
}

// Eats one item of a random food stack. The name is built while the stack is still whole, because
// the removal may clear the slot.
void eat_food() {
    int i = draw_pack_slot([](const object_type* o) { return o->tval == TV_FOOD; });
    if (i < 0) return;
    object_type* o = &player->inventory_real[i];
    char name[160];
    object_desc_buf(name, o, FALSE, 0);
    msg_printf("%sour %s (%c) was eaten!", o->number > 1 ? "One of y" : "Y", name, index_to_label(i));
    inven_item_increase(i, -1);
    inven_item_optimize(i);
}

void eat_light() {
    object_type* o = &player->inventory_real[INVEN_LITE];
    if (!o->k_idx || o->pval <= 0 || object_is_artifact(o)) return;
    // Burns 251 to 500 turns of fuel but stops at 1, so the blow alone cannot put the light out.
    o->pval -= rand_div_int(250) + 251;
    if (o->pval < 1) o->pval = 1;
    if (!player->blind) msg_print("Your light dims.");
    player->window |= PW_EQUIP;
}

// The loss is the dice in six-sided rolls plus 2 for each full 100 experience. With 5000
// experience and 10 dice that is 110 to 160. hold_life prevents the loss with keep_chance percent
// and otherwise cuts it to a tenth, here 11 to 16.
void drain_life(int keep_chance, int dice) {
    if (player->hold_life && rand_div_int(100) < keep_chance) {
        msg_print("You keep hold of your life force!");
        return;
    }
    s32 d = damroll(dice, 6) + (player->exp / 100) * 2;
    if (player->hold_life) {
        msg_print("You feel your life slipping away!");
        lose_exp(d / 10);
    } else {
        msg_print("You feel your life draining away!");
        lose_exp(d);
    }
}

// Drops a quarter of the current value, rounded down, with 3 as the floor: 16 becomes 12, and 3
// stays 3. Only stat_cur is touched, so the caller must ask for PU_BONUS to have the change worked
// through.
void lower_stat_by_quarter(int s) {
    int v = player->stat_cur[s] * 3 / 4;
    player->stat_cur[s] = (s16)(v < 3 ? 3 : v);
}

// Five rolls in ten cost experience, four lower one random stat, and the last lowers them all.
void time_blow() {
    // Indexed by stat number, so the words must stay in the order of the A_ constants.
    static const char* const words[STAT_COUNT] = {"strong", "bright", "wise", "agile", "hardy", "beautiful"};
    int v = rand_div_int(10);
    if (v < 5) {
        msg_print("You feel life has clocked back.");
        lose_exp(2 * (player->exp / 100) + 100);
    } else if (v < 9) {
        int s = rand_div_int(STAT_COUNT);
        msg_printf("You're not as %s as you used to be...", words[s]);
        lower_stat_by_quarter(s);
        player->update |= PU_BONUS;
    } else {
        msg_print("You're not as powerful as you used to be...");
        for (int s = 0; s < STAT_COUNT; s++) lower_stat_by_quarter(s);
        player->update |= PU_BONUS;
    }
}

// The chance is 60 percent less the Mimicry skill, so from skill 60 on it cannot succeed. The
// hit's damage is not dealt as a wound; it goes to set_mimic as its first argument.
void abomination(const blow_hit* h) {
    int s = get_skill(SKILL_MIMICRY);
    // Without the module's form the twisting fails rather than start a form the game does not know.
    int form = rand_div_int(100) < 60 - s ? get_mimic_form("Abomination") : 0;
    if (form > 0) {
        cmsg_print(10, "You feel the dark powers twisting your body!");
        set_mimic(h->damage, form, 50);
    } else {
        cmsg_print(10, "You feel the dark powers trying to twisting your body, they fail.");
    }
}

// The mark is raised only around the call, so code run by take_hit can tell a symbiote's blow from
// a monster's. It must be lowered again at once, or later damage would be taken for the
// symbiote's.
void take_blow_damage(const blow_hit* h) {
    if (h->symbiote) symbiote_blow_mark = 1;
    take_hit(h->damage, h->killer);
    symbiote_blow_mark = 0;
}

// The effects that take or drain things; a symbiote only deals their damage.
bool apply_theft_effect(int effect, blow_hit* h) {
    switch (effect) {
    case RBE_UN_POWER: take_blow_damage(h); if (!h->symbiote) drain_charges(h); return true;
    case RBE_EAT_GOLD: take_blow_damage(h); if (!h->symbiote) steal_gold(h); return true;
    case RBE_EAT_ITEM: take_blow_damage(h); if (!h->symbiote) steal_item(h); return true;
    case RBE_EAT_FOOD: take_blow_damage(h); if (!h->symbiote) eat_food(); return true;
    case RBE_EAT_LITE: take_blow_damage(h); if (!h->symbiote) eat_light(); return true;
    default: return false;
    }
}

// Does for the elemental damage functions what take_blow_damage does for plain hits; the armour
// reduction is not applied here.
void element_blow(void (*dam)(int, const char*), const blow_hit* h) {
    if (h->symbiote) symbiote_blow_mark = 1;
    dam(h->damage, h->killer);
    symbiote_blow_mark = 0;
}

} // namespace

void apply_blow_effect(int effect, blow_hit* h) {
    if (apply_theft_effect(effect, h)) return;
    // Follows the order of the RBE_LOSE_ codes, because the case below indexes it by the distance
    // from RBE_LOSE_STR.
    static const int lose_stat[6] = {A_STR, A_INT, A_WIS, A_DEX, A_CON, A_CHR};
    static const int lose_all[6] = {A_STR, A_DEX, A_CON, A_INT, A_WIS, A_CHR};
    switch (effect) {
    case RBE_NONE: break;
    case RBE_HURT:
        // Written back to the record, so the caller sees the damage after armour and not the raw
        // roll.
        h->damage = armour_reduced(h->damage, h->armour);
        take_blow_damage(h);
        break;
    case RBE_POISON: take_blow_damage(h); poison(h); learn(h, 5); break;
    case RBE_UN_BONUS:
        take_blow_damage(h);
        if (!player->resist_disen) apply_disenchant(0);
        learn(h, 12);
        break;
    case RBE_ACID: msg_print("You are covered in acid!"); element_blow(acid_dam, h); learn(h, 1); break;
    case RBE_ELEC: msg_print("You are struck by electricity!"); element_blow(elec_dam, h); learn(h, 2); break;
    case RBE_FIRE: msg_print("You are enveloped in flames!"); element_blow(fire_dam, h); learn(h, 3); break;
    case RBE_COLD: msg_print("You are covered with frost!"); element_blow(cold_dam, h); learn(h, 4); break;
    case RBE_BLIND:
        take_blow_damage(h);
        if (!player->resist_blind) set_blind(player->blind + rand_div_int(h->rlev) + 11);
        learn(h, 13);
        break;
    case RBE_CONFUSE:
        take_blow_damage(h);
        if (!player->resist_conf) set_confused(player->confused + rand_div_int(h->rlev) + 4);
        learn(h, 10);
        break;
    case RBE_TERRIFY:
        take_blow_damage(h);
        // The saving throw is rolled only without fear resistance; either one leads to the same
        // message.
        if (player->resist_fear || rand_div_int(100) < player->skill_sav) msg_print("You stand your ground!");
        else set_afraid(player->afraid + rand_div_int(h->rlev) + 4);
        learn(h, 9);
        break;
    case RBE_PARALYZE:
        // A player who is already paralyzed is hit for at least 1, so being held again and again
        // is not free of harm.
        if (player->paralyzed && h->damage < 1) h->damage = 1;
        take_blow_damage(h);
        if (player->free_act) msg_print("You are unaffected!");
        else if (rand_div_int(100) < player->skill_sav) msg_print("You resist the effects!");
        else set_paralyzed(player->paralyzed + rand_div_int(h->rlev) + 4);
        learn(h, 30);
        break;
    case RBE_LOSE_STR: case RBE_LOSE_INT: case RBE_LOSE_WIS:
    case RBE_LOSE_DEX: case RBE_LOSE_CON: case RBE_LOSE_CHR:
        take_blow_damage(h);
        do_dec_stat(lose_stat[effect - RBE_LOSE_STR], 2);
        break;
    case RBE_LOSE_ALL:
        take_blow_damage(h);
        for (int s : lose_all) do_dec_stat(s, 2);
        break;
    case RBE_SHATTER:
        h->damage = armour_reduced(h->damage, h->armour);
        take_blow_damage(h);
        // The threshold looks at the damage left after armour: 40 against armour 150 is cut to 16
        // and shakes nothing. Quest levels and level 0 are spared too.
        if (h->damage > 23 && !get_level_quest(dun_level) && dun_level) earthquake(h->source_y, h->source_x, 8);
        break;
    case RBE_EXP_10: take_blow_damage(h); drain_life(95, 10); break;
    case RBE_EXP_20: take_blow_damage(h); drain_life(90, 20); break;
    case RBE_EXP_40: take_blow_damage(h); drain_life(75, 40); break;
    case RBE_EXP_80: take_blow_damage(h); drain_life(50, 80); break;
    case RBE_DISEASE:
        take_blow_damage(h);
        poison(h);
        // One time in ten, constitution drops by an amount of 1 to 10; one in ten of those passes
        // 1 as the last argument.
        if (rand_div_int(100) + 1 < 11) {
            int amount = rand_div_int(10) + 1;
            dec_stat(A_CON, amount, rand_div_int(10) == 0 ? 1 : 0);
        }
        break;
    // The experience or stat loss comes before the wound here, unlike the other draining effects.
    case RBE_TIME: time_blow(); take_blow_damage(h); break;
    // Strikes sanity instead of hit points, so neither armour nor the symbiote mark plays a part.
    case RBE_INSANITY: take_sanity_hit(h->damage, h->killer); break;
    case RBE_HALLU:
        take_blow_damage(h);
        if (!player->resist_chaos) set_image(player->image + rand_div_int(h->rlev / 2) + 4);
        learn(h, 11);
        break;
    case RBE_PARASITE:
        // The damage is not dealt but passed to set_parasite; a player who already carries a
        // parasite is left as they are.
        if (!player->parasite) set_parasite(h->damage, h->race);
        break;
    case RBE_ABOMINATION: abomination(h); break;
    default: break;
    }
}
