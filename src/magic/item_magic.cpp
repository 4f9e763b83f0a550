// Magic worked on one object: enchanting, turning an artifact bad, and random resistances.
#include "magic/item_magic.h"

#include "foundation/inkey.h"
#include "foundation/messages.h"
#include "foundation/random.h"
#include "gamedata/options.h"
#include "objects/item_prompt.h"
#include "objects/inventory_lists.h"
#include "objects/object_desc.h"
#include "objects/object_flags.h"
#include "objects/object_list.h"
#include "objects/object_record.h"
#include "player/pending_work.h"
#include "player/player_type.h"

namespace {

// Chance out of 1000 that a rise fails, by the current bonus.
const int enchant_table[16] = {0, 10, 50, 100, 200, 300, 400, 500, 650, 800, 950, 987, 993, 995, 998, 1000};

// Negative bonuses rise without risk and those above 15 cannot rise. At +9 the entry is 800, so
// one try in five gets past this check.
int bonus_chance(int bonus) {
    if (bonus < 0) return 0;
    return bonus > 15 ? 1000 : enchant_table[bonus];
}

// A pval climbs the same table two entries at a time: pval 3 reads entry 6, a failure chance of
// 400 in 1000. The limit of 6 keeps the index at 12 or below; from 7 on a rise always fails.
int pval_chance(s32 pval) {
    if (pval < 0) return 0;
    return pval > 6 ? 1000 : enchant_table[2 * pval];
}

// What stays fixed during one enchant call, read once before its tries. The flags in f3 are a
// snapshot and do not follow a curse that breaks midway.
struct enchant_step {
    object_type* o;
    bool artifact;
    u32 f3;
};

// One rise of a bonus; a curse may break once the bonus is no longer negative.
template <typename T> bool enchant_rise(const enchant_step& s, T* bonus, int chance) {
    // The draw runs from 1 to 1000, so a chance of 0 never fails and 1000 always does.
    if (rand_div_int(1000) + 1 <= chance) return false;
    // Artifacts must pass a second, even draw, which halves their odds.
    if (s.artifact && rand_div_int(100) >= 50) return false;
    *bonus = T(*bonus + 1);
    object_type* o = s.o;
    // The bonus is tested after the rise, so going from -1 to 0 already gives the one in four
    // chance. A permanent curse is never lifted here.
    if ((o->ident & IDENT_CURSED) && !(s.f3 & TR3_PERMA_CURSE) && *bonus >= 0 && rand_div_int(100) < 25) {
        msg_print("The curse is broken!");
        // The cursed mark and the object's own curse flags go together; leaving either would keep
        // the object half cursed.
        o->ident &= ~IDENT_CURSED;
        o->ident |= IDENT_SENSE;
        o->art_flags3 &= ~(TR3_CURSED | TR3_HEAVY_CURSE);
        o->sense = SENSE_UNCURSED;
    }
    return true;
}

bool is_ammo(const object_type* o) {
    return o->tval == TV_BOLT || o->tval == TV_ARROW || o->tval == TV_SHOT;
}

} // namespace

bool item_tester_weapon(const object_type* o) {
    if (o->tval == TV_MSTAFF) return true;
    // Relies on the numeric order of the TV_ values: any tval between the two ends passes, so a
    // new one placed there becomes a weapon.
    if (o->tval >= TV_BOOMERANG && o->tval <= TV_AXE) return true;
    return o->tval == TV_DAEMON_BOOK && o->sval == 55;
}

bool item_tester_armour(const object_type* o) {
    if (o->tval >= TV_BOOTS && o->tval <= TV_DRAG_ARMOR) return true;
    return o->tval == TV_DAEMON_BOOK && (o->sval == 56 || o->sval == 57);
}

bool item_tester_weapon_armour(const object_type* o) {
    return item_tester_weapon(o) || item_tester_armour(o);
}

bool item_tester_artifactable(const object_type* o) {
    return item_tester_weapon_armour(o) || o->tval == TV_AMULET || o->tval == TV_RING;
}

// Makes n tries at the bonuses named in eflag and answers whether at least one rose. Chances are
// worked out afresh from the current bonus, so each success can make the next try harder.
bool enchant(object_type* o, int n, int eflag) {
    const enchant_step s{o, object_is_artifact(o), object_flag_word(o, 2)};
    // Bigger stacks are harder: 4 swords give 400, so a try goes ahead one time in four.
    // Ammunition is divided by 20, so 20 arrows give 100 and always go ahead, while 40 give 200
    // and do so half the time.
    int prob = o->number * 100;
    if (is_ammo(o)) prob /= 20;
    bool res = false;
    for (int i = 0; i < n; i++) {
        // One draw gates the whole try; past it, each requested bonus has its own failure check.
        if (rand_div_int(prob) >= 100) continue;
        if ((eflag & ENCHANT_TO_HIT) && enchant_rise(s, &o->to_h, bonus_chance(o->to_h))) res = true;
        if ((eflag & ENCHANT_TO_DAM) && enchant_rise(s, &o->to_d, bonus_chance(o->to_d))) res = true;
        if ((eflag & ENCHANT_PVAL) && enchant_rise(s, &o->pval, pval_chance(o->pval))) res = true;
        if ((eflag & ENCHANT_TO_AC) && enchant_rise(s, &o->to_a, bonus_chance(o->to_a))) res = true;
    }
    if (!res) return false;
    player->update |= PU_BONUS;
    player->notice |= PN_COMBINE | PN_REORDER;
    player->window |= PW_INVEN | PW_EQUIP | PW_PLAYER;
    return true;
}

bool enchant_spell(int num_hit, int num_dam, int num_ac, int num_pval) {
    int item;
    // A nonzero num_ac limits the choice to armour; otherwise only weapons are offered, even when
    // num_pval is given.
    object_type* o = choose_item_object(num_ac ? item_tester_armour : item_tester_weapon, &item,
                                        "Enchant which item? ", "You have nothing to enchant.",
                                        USE_EQUIP | USE_INVEN | USE_FLOOR);
    if (!o) return false;
    char name[OBJECT_NAME_SIZE];
    object_desc_buf(name, o, 0, 0);
    msg_printf("%s %s glow%s brightly!", item >= 0 ? "Your" : "The", name, o->number == 1 ? "s" : "");
    bool okay = false;
    // Each kind of bonus gets a separate call with its own count of tries; a count of 0 makes none
    // and answers false.
    if (enchant(o, num_hit, ENCHANT_TO_HIT)) okay = true;
    if (enchant(o, num_dam, ENCHANT_TO_DAM)) okay = true;
    if (enchant(o, num_ac, ENCHANT_TO_AC)) okay = true;
    if (enchant(o, num_pval, ENCHANT_PVAL)) okay = true;
    if (!okay) {
        if (flush_failure) flush();
        msg_print("The enchantment failed.");
    }
    // True means an item was chosen, even when the enchantment failed.
    return true;
}

void curse_artifact(object_type* o) {
    // A positive bonus turns negative and grows by 1 to 4: +5 becomes -6 to -9. A bonus of zero
    // stays zero, here and in the three lines below.
    if (o->pval) o->pval = -(o->pval + rand_div_int(4) + 1);
    if (o->to_a) o->to_a = s16(-(o->to_a + rand_div_int(4) + 1));
    if (o->to_h) o->to_h = s16(-(o->to_h + rand_div_int(4) + 1));
    if (o->to_d) o->to_d = s16(-(o->to_d + rand_div_int(4) + 1));
    o->art_flags3 |= TR3_HEAVY_CURSE | TR3_CURSED;
    if (rand_div_int(3) == 0) o->art_flags3 |= TR3_TY_CURSE;
    if (rand_div_int(2) == 0) o->art_flags3 |= TR3_AGGRAVATE;
    if (rand_div_int(3) == 0) o->art_flags3 |= TR3_DRAIN_EXP;
    if (rand_div_int(3) == 0) o->art_flags4 |= TR4_BLACK_BREATH;
    // Teleporting is added half the time and its prevention in a third of the rest, 1 in 6
    // overall, so one call never adds both.
    if (rand_div_int(2) == 0)
        o->art_flags3 |= TR3_TELEPORT;
    else if (rand_div_int(3) == 0)
        o->art_flags3 |= TR3_NO_TELE;
    o->ident |= IDENT_CURSED;
}

namespace {

// The Part's rows: the k that select each resistance (0 ends a row); repeated k weigh a uniform draw.
struct resistance_row {
    u32 flag;
    // Rows with fewer than three numbers are filled up with zeros.
    int k[3];
};
// The numbers 5 to 38 each appear once, so a draw over that range hits acid 3 times in 34 but
// light only once. Numbers outside it add nothing.
const resistance_row resistance_rows[] = {
    {.flag = TR2_RES_ACID, .k = {5, 6, 13}},  {.flag = TR2_RES_ELEC, .k = {7, 8, 14}},
    {.flag = TR2_RES_FIRE, .k = {9, 10, 15}}, {.flag = TR2_RES_COLD, .k = {11, 12, 16}},
    {.flag = TR2_RES_POIS, .k = {17, 18}},    {.flag = TR2_RES_FEAR, .k = {19, 20}},
    {.flag = TR2_RES_LITE, .k = {21}},        {.flag = TR2_RES_DARK, .k = {22}},
    {.flag = TR2_RES_BLIND, .k = {23, 24}},   {.flag = TR2_RES_CONF, .k = {25, 26}},
    {.flag = TR2_RES_SOUND, .k = {27, 28}},   {.flag = TR2_RES_SHARDS, .k = {29, 30}},
    {.flag = TR2_RES_NETHER, .k = {31, 32}},  {.flag = TR2_RES_NEXUS, .k = {33, 34}},
    {.flag = TR2_RES_CHAOS, .k = {35, 36}},   {.flag = TR2_RES_DISEN, .k = {37, 38}},
};

} // namespace

// The second argument is ignored. Zeros are skipped so that k = 0 cannot match the padding, and
// the flag is added to those already set.
void add_random_resistance(object_type* o, int, int k) {
    for (const resistance_row& row : resistance_rows)
        for (int rk : row.k)
            if (rk && rk == k) o->art_flags2 |= row.flag;
}
