// The alchemist's Power: an ego added to an object, or a kind made from a blank base, at a risk that
// gold lowers.
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "foundation/messages.h"
#include "foundation/prompts.h"
#include "foundation/random.h"
#include "game/game_state.h"
#include "gamedata/object_info.h"
#include "magic/alchemist_artifacts.h"
#include "magic/alchemist_command.h"
#include "magic/alchemist_recipe_screens.h"
#include "magic/alchemist_recipes.h"
#include "magic/player_damage.h"
#include "objects/floor.h"
#include "objects/inventory_lists.h"
#include "objects/item_commands.h"
#include "objects/item_prompt.h"
#include "objects/lookup_kind.h"
#include "objects/object_desc.h"
#include "objects/object_flags.h"
#include "objects/object_list.h"
#include "objects/object_magic.h"
#include "objects/object_record.h"
#include "objects/object_value.h"
#include "objects/pack.h"
#include "player/abilities.h"
#include "player/pending_work.h"
#include "player/player_type.h"
#include "player/skills.h"

namespace {

// Power runs in one pass: choose an object, choose a recipe, check and pay the essences, then work
// on a copy taken off the stack. The copy either gains an ego or is turned into a new kind, and
// both routes give back a failure chance that gold may lower. One roll then sends the copy to the
// pack or floor, or to an explosion that destroys it. Paying can shift pack slots, so the object
// must be found again between payment and copying.
constexpr s32 EGO_COST_CAP = 50000;
constexpr int SV_POTION_EASY = 22;
// The lowest failure chance kept, so the success shown (100 − chance) stays a printable int.
constexpr s64 CHANCE_FLOOR = -1000000000;

bool is_ammo(int tval) {
    return tval == TV_SHOT || tval == TV_ARROW || tval == TV_BOLT;
}

bool in_range(int tval, int low, int high) {
    return tval >= low && tval <= high;
}

// Musical instruments, shots, arrows, bolts, bows and hand weapons fall in 14 to 24, and boots
// through hard armour in 30 to 37. Dragon armour joins them only from skill 25.
bool is_gear(int tval, int s) {
    return tval == TV_MSTAFF || in_range(tval, 14, 24) || in_range(tval, 30, 37) || tval == TV_LITE ||
           tval == TV_DAEMON_BOOK || (tval == TV_DRAG_ARMOR && s >= 25);
}

bool has_blank_base(int tval) {
    return alchemist_blank_sval(tval) >= 0 || tval == TV_ROD_MAIN || tval == TV_BOOK;
}

// Jewellery alone may already carry an ego or be an artifact here. A blank passes at any skill;
// other jewellery needs skill 25, or 50 for an artifact, and any other plain object needs 15.
bool empowerable_blank_tval(const object_type* o, int s) {
    bool jewel = o->tval == TV_RING || o->tval == TV_AMULET;
    bool artifact = object_is_artifact(o);
    if ((o->name2 || artifact) && !jewel) return false;
    if (o->sval == alchemist_blank_sval(o->tval)) return true;
    if (jewel) return s >= 50 || (s >= 25 && !artifact);
    return !o->name2 && s >= 15;
}

// The sval kinds of the tval are made from: the blank's, or the object's own outside the blank table.
int base_sval(const object_type* o) {
    int b = alchemist_blank_sval(o->tval);
    return b < 0 ? o->sval : b;
}

// Decides whether Power adds an ego (true) or makes a kind (false). A ring whose sval is the
// blank's becomes a new kind, while a ring of another sval gains an ego. For a tval outside the
// blank table base_sval gives back the object's own sval, so the last test is false.
bool ego_mode(const object_type* o) {
    if (o->name2 || (o->tval < 40 && o->tval != TV_BOTTLE)) return true;
    if (o->tval == TV_ROD_MAIN || o->tval == TV_DAEMON_BOOK || o->tval == TV_BOOK) return true;
    return o->sval != base_sval(o);
}

// An ego that cannot be found costs nothing. With the cap, one ego adds at most 50 to the cost /
// 1000 term in add_ego.
int ego_cost(int e) {
    const ego_item_type* ego = ego_at(e);
    return ego ? std::min(ego->cost, EGO_COST_CAP) : 0;
}

int ego_level(int e) {
    const ego_item_type* ego = ego_at(e);
    return ego ? ego->level : 0;
}

// The count made: ammunition pays again for each further piece of the stack while the essences last.
// The stack's tval and size are read first: an emptied essence stack moves the pack slots after it.
int pay_essences(const object_type* o, int tval, int sval, int ego) {
    bool ammo = is_ammo(o->tval);
    int pieces = o->number;
    // The result is not looked at, because alchemist_power has just checked the same recipe, so
    // one piece counts as paid for.
    alchemist_essences(tval, sval, ego, ALCHEMIST_CONSUME, true);
    int count = 1;
    // With 40 arrows and essences for 12 payments, the loop pays eleven more times and count ends
    // at 12. Other objects are worked on one at a time, however large the stack.
    if (ammo)
        while (count < pieces && alchemist_essences(tval, sval, ego, ALCHEMIST_CONSUME, false))
            count++;
    return count;
}

// The copy that is worked on, taken off the stack; a wand's copy takes its share of the charges.
void take_copy(int item, object_type* o, int count, object_type* copy) {
    object_copy(copy, o);
    copy->number = byte(count);
    if (o->tval == TV_WAND) {
        // Three wands holding 10 charges give a single copy 10 / 3 * 1 = 3 and leave 7 on the
        // stack. The lower bound of 1 keeps the division from meeting a zero count.
        int share = o->pval / std::max<int>(o->number, 1) * count;
        copy->pval = s16(share);
        o->pval = s16(o->pval - share);
    }
    // This comes last because the copy and the charge share both read the stack as it was before
    // pieces were removed.
    use_up(item, count, true);
}

// The old pvals are kept aside because the pval is rolled anew and apply_magic runs on the copy.
// An object that already has an ego takes the new one in name2b.
int add_ego(object_type* copy, int ego) {
    s16 pval = copy->pval, pval2 = copy->pval2;
    s32 pval3 = copy->pval3;
    if (copy->name2)
        copy->name2b = s16(ego);
    else
        copy->name2 = s16(ego);
    const ego_item_type* e = ego_at(ego);
    copy->pval = s16(2 + rand_div_int(e ? e->max_pval - 1 : 0));
    apply_magic(copy, 2 * get_skill(SKILL_ALCHEMY), false, false, false);
    // Wands, staves, rings and amulets get all their old values back, so a wand keeps the charges
    // take_copy gave it. Rod mains recover only pval, ammunition and instruments only pval2, and
    // other gear keeps what the steps above left.
    int tval = copy->tval;
    if (tval == TV_WAND || tval == TV_RING || tval == TV_AMULET || tval == TV_STAFF)
        copy->pval = pval, copy->pval2 = pval2, copy->pval3 = pval3;
    else if (tval == TV_ROD_MAIN)
        copy->pval = pval;
    else if (is_ammo(tval) || tval == TV_INSTRUMENT)
        copy->pval2 = pval2;
    // Both egos count, so a second one is riskier. An ego cost of 20000 at a scaled skill of 20
    // gives (20 + 5 - 20) * 10 = 50 percent.
    int w = ego_cost(copy->name2) + ego_cost(copy->name2b);
    return std::clamp((w / 1000 + 5 - get_skill_scale(SKILL_ALCHEMY, 100)) * 10, 0, 100);
}

// Turns the copy into the chosen kind and returns the failure chance. The count is written after
// object_prep, which sets up the record for the new kind.
int make_kind(object_type* copy, int tval, int sval, int count) {
    s16 k_idx = lookup_kind(tval, sval);
    object_prep(copy, k_idx);
    copy->number = byte(count);
    forced_magic_power = -99;
    apply_magic(copy, 2 * get_skill(SKILL_ALCHEMY), false, false, false);
    // New wands and staves start without charges.
    if (tval == TV_WAND || tval == TV_STAFF) copy->pval = 0;
    // A level 24 kind at skill 10 gives (24 - 20) * 10 = 40. At skill 12 or more the result is
    // zero or below, which skips both the gold offer and the failure roll.
    int chance = std::min((k_info[k_idx].level - 2 * get_skill(SKILL_ALCHEMY)) * 10, 100);
    if (tval == TV_POTION && sval == SV_POTION_EASY) chance /= 10;
    return chance;
}

// The gold typed, 0 for text that is no number or does not fit, never more than the purse.
s64 read_gold() {
    char text[51] = "0";
    if (!get_string("How much gold do you want to add?", text, 50)) return 0;
    // strtoll sets errno only on an error, so an old ERANGE must be cleared first.
    errno = 0;
    char* end = nullptr;
    // Parsing stops at the first character that is no digit: "250x" gives 250, while "x" leaves
    // end at text and counts as 0.
    long long gold = std::strtoll(text, &end, 10);
    if (errno == ERANGE || end == text) return 0;
    // The upper bound matters because offer_gold takes the whole amount from the purse.
    return std::clamp<s64>(gold, 0, player->au);
}

// The final failure chance after any gold was added; the gold is paid either way.
s64 offer_gold(const object_type* copy, s64 chance) {
    s32 v = object_value_real(copy);
    // An object worth nothing gets no offer, which also keeps v from being a zero divisor below.
    if (chance <= 0 || v <= 0) return chance;
    msg_printf("The chance of success is only %d%%!", int(100 - chance));
    s64 gold = read_gold();
    if (gold <= 0) return chance;
    // Gold equal to the object's value buys 20 points. For a value of 1000, adding 500 turns a
    // chance of 60 into 50, and less than 50 gold rounds down to no gain.
    chance = std::max(chance - gold * 20 / v, CHANCE_FLOOR);
    msg_printf("The chance of success improved to %d%%.", int(100 - chance));
    player->au -= s32(gold);
    player->redraw |= PR_GOLD;
    return chance;
}

void report_success(object_type* copy) {
    char name[OBJECT_NAME_SIZE];
    object_desc_buf(name, copy, 0, 0);
    const char* article = copy->number >= 2 ? "some" : std::strchr("aeiouAEIOU", name[0]) ? "an" : "a";
    msg_printf("You have successfully created %s %s", article, name);
    // The copy is no longer part of any stack, so it must be carried or dropped here to stay in
    // the game.
    if (inven_carry_okay(copy)) {
        inven_carry(copy, false);
    } else {
        msg_printf("You drop the %s", name);
        drop_near(copy, 0, player->py, player->px);
    }
}

void backfire(object_type* copy) {
    char name[OBJECT_NAME_SIZE];
    object_desc_buf(name, copy, 0, 0);
    msg_printf("Your attempt backfires! Your %s explodes!", name);
    // A level 20 kind with a level 15 ego at skill 10 gives 25 sides, so three dice deal 3 to 75
    // damage. The copy is not put back anywhere.
    int level = object_kind_of(copy)->level + (copy->name2 ? ego_level(copy->name2) : 0);
    int sides = level - get_skill(SKILL_ALCHEMY);
    // A kind below the alchemist's skill still explodes, but never heals.
    if (sides > 0) take_hit(damroll(3, sides), "Alchemical Explosion");
    player->redraw |= PR_HP;
}

// Step 2: the artifact question; TRUE when Power ends there.
bool artifact_offered(object_type* o) {
    bool special = object_is_artifact(o) || o->name2;
    if (get_skill(SKILL_ALCHEMY) < 25 || !special || !has_ability(AB_CREATE_ART)) return false;
    if (get_check("Create an artifact?")) {
        alchemist_make_artifact(o);
        return true;
    }
    // After a refusal, an artifact or an object with two egos ends the command, while an object
    // with one ego goes on to receive a second.
    return object_is_artifact(o) || (o->name2 && o->name2b);
}

// With ego set, ego_index is the choice; otherwise tval and sval name the kind to make.
struct power_choice {
    bool ego;
    int tval, sval, ego_index;
};

bool choose_power(const object_type* o, power_choice* c) {
    c->ego = ego_mode(o);
    c->tval = o->tval == TV_BOTTLE ? TV_POTION : o->tval;
    c->sval = o->sval;
    c->ego_index = 0;
    if (c->ego) {
        // The third argument is the ego already present, so that the list can leave out clashing
        // ones, or -1 for none. It must not be 0, which would ask for the list of kinds.
        c->ego_index = alchemist_choose_recipe(&c->tval, o->sval, o->name2 ? o->name2 : -1, false);
        return c->ego_index >= 0;
    }
    c->sval = alchemist_choose_recipe(&c->tval, 0, 0, false);
    return c->sval >= 0;
}

void finish_power() {
    player->notice |= PN_COMBINE | PN_REORDER;
    player->window |= PW_INVEN | PW_EQUIP | PW_PLAYER;
    for (int i = 0; i < INVEN_TOTAL; i++)
        inven_item_optimize(i);
}

} // namespace

bool item_tester_hook_empowerable(const object_type* o) {
    int s = get_skill(SKILL_ALCHEMY);
    if (o->ident & IDENT_CURSED) return false;
    // This test comes before the skill limits, so such an artifact can be picked at any skill.
    if (object_is_artifact(o) && (o->art_flags4 & TR4_ART_EXP) && !(o->art_flags4 & TR4_ULTIMATE))
        return true;
    if (is_gear(o->tval, s)) {
        // Plain gear needs skill 5, gear with an ego 25 and an artifact 50.
        if (s < 5 || (s < 25 && o->name2) || (s < 50 && object_is_artifact(o))) return false;
        return true;
    }
    if (has_blank_base(o->tval)) return empowerable_blank_tval(o, s);
    return false;
}

void alchemist_power() {
    item_tester_hook = item_tester_hook_empowerable;
    int item;
    if (!get_item_aux(&item, "Empower which item? ", "You have no empowerable items.", USE_INVEN | USE_FLOOR))
        return;
    object_type* o = get_object(item);
    if (!o || !o->k_idx || artifact_offered(o)) return;
    power_choice c;
    if (!choose_power(o, &c)) return;
    // An ego recipe is looked up with the object's own tval and sval, a new kind with those of the
    // kind chosen.
    int rtval = c.ego ? o->tval : c.tval, rsval = c.ego ? o->sval : c.sval;
    if (!alchemist_essences(rtval, rsval, c.ego_index, ALCHEMIST_CHECK, false)) {
        msg_print("You do not have enough essences.");
        return;
    }
    // Every exit above this line costs neither essences nor a turn.
    energy_use = 100;
    object_type saved;
    // The saved record lets the object be recognised after payment. If an essence stack in slot 3
    // runs out, an object from slot 5 is then in slot 4, and the old pointer shows its neighbour.
    object_copy(&saved, o);
    int count = pay_essences(o, rtval, rsval, c.ego_index);
    item = alchemist_slot_again(item, saved);
    if (item == -1) return;
    o = get_object(item);
    object_type copy;
    take_copy(item, o, count, &copy);
    int chance = c.ego ? add_ego(&copy, c.ego_index) : make_kind(&copy, c.tval, c.sval, count);
    s64 fail = alchemy_artifact_worn() ? 0 : offer_gold(&copy, chance);
    // Identifying the copy before the roll lets the success and the explosion message both
    // describe it as a known object.
    object_aware(&copy);
    object_known(&copy);
    copy.ident |= IDENT_MENTAL;
    copy.found = OBJ_FOUND_SELFMADE;
    // A fail of zero or less, reached through skill, gold or the worn artifact, leaves out the
    // roll and succeeds.
    if (fail > 0 && rand_div_int(100) + 1 < fail)
        backfire(&copy);
    else
        report_success(&copy);
    finish_power();
}
