// What an object is worth. Sums are kept in 64 bits and clamped to the 32-bit gold range, since kind
// costs, pvals and script-made levels can multiply past it.
#include "objects/object_value.h"

#include <algorithm>
#include <bit>
#include <climits>

#include "gamedata/monster_info.h"
#include "gamedata/object_info.h"
#include "magic/spell_tables.h"
#include "objects/lookup_kind.h"
#include "objects/object_flags.h"
#include "objects/object_record.h"
#include "objects/random_artifacts.h"

namespace {

// Prices an object in gold. object_value chooses between the full price of an identified object
// and a rough price for the rest, then takes off the discount. object_value_real builds a running
// sum in a fixed order: the kind's cost, then random-artifact flags, a fixed artifact's cost or
// ego costs, then a contained spell, the pval flags and last the object's class. That order
// matters because some classes multiply whatever has been summed so far. A zero from an early
// return means worthless and skips the remaining steps.
s32 clamp32(s64 v) {
    return static_cast<s32>(std::clamp<s64>(v, INT_MIN, INT_MAX));
}

// Level of a race, 0 for an index naming none.
s64 race_level(int r_idx) {
    // The table pointer and both bounds are tested before indexing, because the index comes
    // straight from an object field such as an egg's pval2.
    return (r_info && r_idx >= 0 && r_idx < max_r_idx) ? r_info[r_idx].level : 0;
}
// Skill level of a school spell, 0 for an index naming none.
s64 spell_skill_level(int s_idx) {
    return (spell_info && s_idx >= 0 && s_idx < max_spells) ? spell_info[s_idx].skill_level : 0;
}

struct flags6 {
    u32 f1, f2, f3, f4, f5, esp;
};
// The struct starts uninitialised; its six words hold what object_flags writes through the
// pointers.
flags6 full_flags(const object_type* o) {
    flags6 f;
    object_flags(o, &f.f1, &f.f2, &f.f3, &f.f4, &f.f5, &f.esp);
    return f;
}

// One row per flag with a fixed price or a price per plus.
struct flag_price {
    // Index into the words array of object_flag_value; the bit must belong to that same word, or
    // another flag gets priced.
    int word; // 0-4 TR1-TR5
    u32 bit;
    s32 fixed;
    s32 per_plus;
};
// Rows are independent and add up: an object with both TR3_CURSED and TR3_HEAVY_CURSE loses 17500.
// A per-plus row follows the sign of plusses, so TR1_STR gives 3000 at +3 and -2000 at -2.
const flag_price flag_prices[] = {
    {0, TR1_STR, 0, 1000},
    {0, TR1_INT, 0, 1000},
    {0, TR1_WIS, 0, 1000},
    {0, TR1_DEX, 0, 1000},
    {0, TR1_CON, 0, 1000},
    {0, TR1_CHR, 0, 250},
    {0, TR1_STEALTH, 0, 250},
    {0, TR1_SEARCH, 0, 100},
    {0, TR1_INFRA, 0, 150},
    {0, TR1_TUNNEL, 0, 175},
    {0, TR1_MANA, 0, 1000},
    {0, TR1_SPELL, 0, 2000},
    {1, TR2_LIFE, 0, 5000},
    {0, TR1_CHAOTIC, 10000, 0},
    {0, TR1_VAMPIRIC, 13000, 0},
    {0, TR1_SLAY_ANIMAL, 3500, 0},
    {0, TR1_SLAY_UNDEAD, 3500, 0},
    {0, TR1_SLAY_DEMON, 3500, 0},
    {0, TR1_SLAY_TROLL, 3500, 0},
    {0, TR1_SLAY_GIANT, 3500, 0},
    {0, TR1_SLAY_DRAGON, 3500, 0},
    {0, TR1_SLAY_EVIL, 4500, 0},
    {0, TR1_SLAY_ORC, 3000, 0},
    {4, TR5_KILL_DEMON, 5500, 0},
    {4, TR5_KILL_UNDEAD, 5500, 0},
    {0, TR1_KILL_DRAGON, 5500, 0},
    {0, TR1_VORPAL, 5000, 0},
    {0, TR1_IMPACT, 5000, 0},
    {0, TR1_BRAND_FIRE, 5000, 0},
    {0, TR1_BRAND_COLD, 5000, 0},
    {0, TR1_BRAND_POIS, 7500, 0},
    {0, TR1_BRAND_ACID, 7500, 0},
    {0, TR1_BRAND_ELEC, 7500, 0},
    {1, TR2_SUST_STR, 850, 0},
    {1, TR2_SUST_INT, 850, 0},
    {1, TR2_SUST_WIS, 850, 0},
    {1, TR2_SUST_DEX, 850, 0},
    {1, TR2_SUST_CON, 850, 0},
    {1, TR2_SUST_CHR, 250, 0},
    {1, TR2_INVIS, 3000, 0},
    {1, TR2_IM_ACID, 10000, 0},
    {1, TR2_IM_ELEC, 10000, 0},
    {1, TR2_IM_FIRE, 10000, 0},
    {1, TR2_IM_COLD, 10000, 0},
    {1, TR2_REFLECT, 10000, 0},
    {1, TR2_RES_DISEN, 10000, 0},
    {1, TR2_SENS_FIRE, -100, 0},
    {1, TR2_FREE_ACT, 4500, 0},
    {1, TR2_HOLD_LIFE, 8500, 0},
    {1, TR2_RES_ACID, 1250, 0},
    {1, TR2_RES_ELEC, 1250, 0},
    {1, TR2_RES_FIRE, 1250, 0},
    {1, TR2_RES_COLD, 1250, 0},
    {1, TR2_RES_POIS, 2500, 0},
    {1, TR2_RES_FEAR, 2500, 0},
    {1, TR2_RES_LITE, 1750, 0},
    {1, TR2_RES_DARK, 1750, 0},
    {1, TR2_RES_BLIND, 2000, 0},
    {1, TR2_RES_CONF, 2000, 0},
    {1, TR2_RES_SOUND, 2000, 0},
    {1, TR2_RES_SHARDS, 2000, 0},
    {1, TR2_RES_NETHER, 2000, 0},
    {1, TR2_RES_NEXUS, 2000, 0},
    {1, TR2_RES_CHAOS, 2000, 0},
    {2, TR3_SH_FIRE, 5000, 0},
    {2, TR3_SH_ELEC, 5000, 0},
    {2, TR3_NO_TELE, 2500, 0},
    {2, TR3_NO_MAGIC, 2500, 0},
    {2, TR3_REGEN, 2500, 0},
    {2, TR3_WRAITH, 250000, 0},
    {3, TR4_PRECOGNITION, 250000, 0},
    {2, TR3_TY_CURSE, -15000, 0},
    {2, TR3_PERMA_CURSE, -15000, 0},
    {3, TR4_NEVER_BLOW, -15000, 0},
    {2, TR3_LITE1, 750, 0},
    {2, TR3_SLOW_DIGEST, 750, 0},
    {2, TR3_BLESSED, 750, 0},
    {3, TR4_LITE2, 1250, 0},
    {2, TR3_FEATHER, 1250, 0},
    {3, TR4_LITE3, 2750, 0},
    {2, TR3_SEE_INVIS, 2000, 0},
    {2, TR3_XTRA_MIGHT, 2250, 0},
    {2, TR3_XTRA_SHOTS, 10000, 0},
    {3, TR4_FLY, 10000, 0},
    {2, TR3_IGNORE_ACID, 100, 0},
    {2, TR3_IGNORE_ELEC, 100, 0},
    {2, TR3_IGNORE_FIRE, 100, 0},
    {2, TR3_IGNORE_COLD, 100, 0},
    {2, TR3_ACTIVATE, 100, 0},
    {2, TR3_DRAIN_EXP, -12500, 0},
    {2, TR3_HEAVY_CURSE, -12500, 0},
    {3, TR4_BLACK_BREATH, -12500, 0},
    {2, TR3_AGGRAVATE, -10000, 0},
    {3, TR4_CLONE, -10000, 0},
    {2, TR3_CURSED, -5000, 0},
    {3, TR4_DG_CURSE, -25000, 0},
};

// Prices of a named random artifact's activation.
struct activation_price {
    s32 value;
    std::initializer_list<int> activations;
};
// The numbers are matched against xtra2. Each appears in one row only; if one were repeated, the
// earlier row would win.
const activation_price activation_prices[] = {
    {100, {120}},
    {150, {111}},
    {250, {1, 2, 4, 5, 6, 7}},
    {300, {3}},
    {500, {10, 51, 81, 112}},
    {600, {53}},
    {750, {8, 13, 52, 82}},
    {800, {92}},
    {1000, {9, 14, 15, 113, 121, 122}},
    {1250, {11, 116}},
    {1500, {12, 91}},
    {1750, {16}},
    {2000, {55, 119, 125}},
    {2500, {17, 18, 20, 54}},
    {3500, {25}},
    {4000, {23, 117}},
    {5000, {21, 22, 24, 93, 94}},
    {7500, {19, 65, 84, 126}},
    {10000, {57, 58, 66, 67, 70, 86, 115, 118, 123, 124}},
    {12000, {71}},
    {12500, {68, 114}},
    {15000, {72, 85, 87, 95}},
    {17500, {69}},
    {20000, {73, 74}},
    {25000, {96, 97, 98}},
};

s64 activation_value(int activation) {
    for (const auto& row : activation_prices)
        for (int a : row.activations)
            if (a == activation) return row.value;
    // An activation without a row adds nothing, so the object keeps the rest of its price.
    return 0;
}

// Both ends are included. Callers rely on the numeric order of the TV_ constants, so a new tval
// placed between two bounds joins that class.
bool in_range(int tval, int lo, int hi) {
    return tval >= lo && tval <= hi;
}

// The pval flags of wearable classes.
s64 pval_flag_value(const object_type* o, const flags6& f) {
    int t = o->tval;
    bool wearable = t == TV_MSTAFF || t == TV_INSTRUMENT || t == TV_BOOMERANG ||
                    in_range(t, TV_BOW, TV_AXE) || in_range(t, TV_BOOTS, TV_AMULET) || t == TV_RING ||
                    t == TV_TRAPKIT;
    // Other classes use pval for something else, such as charges on a wand or a spell index on a
    // book, and must not have it priced as a bonus.
    if (!wearable || o->pval == 0) return 0;
    // A negative pval lowers the price: -2 on an object with TR1_STR gives -400. Widening to 64
    // bits here keeps the products below from overflowing.
    s64 p = o->pval, v = 0;
    // Each stat pays separately, so pval 3 with strength and dexterity adds 1200.
    for (u32 stat : {TR1_STR, TR1_INT, TR1_WIS, TR1_DEX, TR1_CON, TR1_CHR})
        if (f.f1 & stat) v += 200 * p;
    if (f.f5 & TR5_CRIT) v += 500 * p;
    if (f.f1 & TR1_STEALTH) v += 100 * p;
    if (f.f1 & TR1_SEARCH) v += 100 * p;
    if (f.f1 & TR1_INFRA) v += 50 * p;
    if (f.f1 & TR1_TUNNEL) v += 50 * p;
    if (f.f1 & TR1_BLOWS) v += 2000 * p;
    if (f.f1 & TR1_SPEED) v += 30000 * p;
    return v;
}

// Extra damage dice beyond the kind's, at a price per die side.
s64 extra_dice_value(const object_type* o, s64 price) {
    const object_kind* k = object_kind_of(o);
    // Counts only when the sides match the kind's. A 4d5 weapon of a 2d5 kind at price 100 adds
    // 100 * 2 * 5 = 1000; fewer dice or other sides add nothing.
    if (k->dd < o->dd && k->ds == o->ds) return price * (o->dd - k->dd) * o->ds;
    return 0;
}

// The mean of a device's base and maximum spell level, both halves unsigned.
s64 device_mean_level(const object_type* o) {
    u32 p3 = static_cast<u32>(o->pval3);
    // The division rounds down: halves of 3 and 10 give 6.
    return ((p3 >> 16) + (p3 & 0xFFFF)) / 2;
}

// The value by class; returns false when the object is worthless.
bool tval_value(const object_type* o, s64* v) {
    int t = o->tval;
    s64 hit_dam = s64(o->to_h) + o->to_d;
    s64 bonus = hit_dam + o->to_a;
    if (t == TV_EGG) {
        *v += 100 * race_level(o->pval2);
    } else if (t == TV_BOOMERANG || in_range(t, TV_BOW, TV_AXE) || t == TV_TRAPKIT || t == TV_DAEMON_BOOK) {
        // A negative hit and damage total makes the object worthless only while the sum is zero;
        // otherwise the penalty is simply taken off the sum below.
        if (hit_dam < 0 && *v == 0) return false;
        *v += 100 * bonus + extra_dice_value(o, 100);
    } else if (t == TV_SHOT || t == TV_ARROW || t == TV_BOLT) {
        if (hit_dam < 0 && *v == 0) return false;
        *v += 5 * hit_dam + extra_dice_value(o, 5);
        // Multiplies the whole sum, bonuses included, so it has to come after them: a sum of 10
        // with +3 and +4 becomes 45, then 630.
        if (o->pval2) *v *= 14;
    } else if (in_range(t, TV_BOOTS, TV_DRAG_ARMOR)) {
        if (o->to_a < 0 && *v == 0) return false;
        *v += 100 * bonus;
    } else if (t == TV_AMULET || t == TV_RING) {
        // One negative bonus is enough here, even if the other two outweigh it.
        if (*v == 0 && (o->to_a < 0 || o->to_h < 0 || o->to_d < 0)) return false;
        *v += 100 * bonus;
    } else if (t == TV_STAFF || t == TV_WAND) {
        *v = *v * spell_skill_level(o->pval2);
        *v = *v * device_mean_level(o);
        *v = *v / 6;
        // An emptied floor stack counts as one, so the charge share never divides by zero.
        if (t == TV_STAFF)
            *v += (*v / 20) * o->pval;
        else
            *v += (*v / 20) * o->pval / std::max<s64>(o->number, 1);
    } else if (t == TV_ROD_MAIN && o->pval) {
        // The pval is used as the sval of a TV_ROD kind, whose cost is added; a lookup result of 0
        // adds nothing.
        s16 k = lookup_kind(TV_ROD, o->pval);
        if (k) *v += k_info[k].cost;
    } else if (t == TV_BOOK && o->sval == 255) {
        *v = *v * spell_skill_level(o->pval);
    }
    // Classes without a branch keep their sum unchanged.
    return true;
}

} // namespace

s32 object_flag_value(const object_type* o_ptr, s32 plusses) {
    flags6 f = full_flags(o_ptr);
    if ((f.f5 & TR5_TEMPORARY) || (f.f4 & TR4_CURSE_NO_DROP)) return 0;
    // Must stay in the order that flag_price.word indexes. The esp word is left out because it is
    // priced by its number of bits.
    const u32 words[5] = {f.f1, f.f2, f.f3, f.f4, f.f5};
    s64 p = plusses, v = 0;
    for (const auto& row : flag_prices)
        if (words[row.word] & row.bit) v += row.fixed + row.per_plus * p;
    // The base of 10000 is charged only for a positive bonus: speed +4 adds 20000, while zero or
    // negative speed adds nothing here.
    if (p > 0) {
        if (f.f1 & TR1_SPEED) v += 10000 + 2500 * p;
        if (f.f1 & TR1_BLOWS) v += 10000 + 2500 * p;
    }
    if (f.f4 & TR4_LEVELS) v += 2000 * s64(o_ptr->elevel);
    // Each esp bit set costs the same, so two bits add 25000.
    v += 12500 * s64(std::popcount(f.esp));
    if (f.f3 & TR3_TELEPORT) v += (o_ptr->ident & IDENT_CURSED) ? -7500 : 250;
    // xtra2 holds an activation only on a random artifact; otherwise it may select an extra power,
    // hence both tests before the lookup.
    if (o_ptr->art_name && (o_ptr->art_flags3 & TR3_ACTIVATE)) v += activation_value(o_ptr->xtra2);
    // The result can be negative, and object_value_real adds it to the kind's cost as it is.
    return clamp32(v);
}

s32 object_value_unknown(const object_type* o_ptr) {
    const object_kind* k = object_kind_of(o_ptr);
    // A kind the player is aware of is priced at its plain cost, without bonuses. Eggs go on to
    // the switch, since their price depends on the race in pval2.
    if (k->aware && o_ptr->tval != TV_EGG) return k->cost;
    switch (o_ptr->tval) {
    case TV_EGG:
        // A race of level 12 gives 1300; an index naming no race still gives 100.
        return clamp32(100 * race_level(o_ptr->pval2) + 100);
    case TV_FOOD:
        return 5;
    case TV_POTION:
    case TV_POTION2:
    case TV_SCROLL:
        return 20;
    case TV_STAFF:
        return 70;
    case TV_WAND:
        return 50;
    case TV_ROD:
        return 90;
    case TV_RING:
    case TV_AMULET:
        return 45;
    default:
        return 0;
    }
}

s32 object_value_real(const object_type* o_ptr) {
    // Handled before the kind is looked at: the price comes whole from the table, and an sval
    // beyond it gives 0.
    if (o_ptr->tval == TV_RANDART)
        return o_ptr->sval < MAX_RANDARTS ? random_artifacts[o_ptr->sval].value : 0;
    const object_kind* k = object_kind_of(o_ptr);
    if (!k->cost) return 0;
    s64 v = k->cost;
    flags6 f = full_flags(o_ptr);
    if (f.f5 & TR5_TEMPORARY) return 0;
    // The chain is exclusive: an object with any of these words set is priced by its flags, and
    // its artifact or ego costs are not consulted.
    if (o_ptr->art_flags1 || o_ptr->art_flags2 || o_ptr->art_flags3) {
        v += object_flag_value(o_ptr, o_ptr->pval);
    } else if (const artifact_type* a = object_artifact(o_ptr)) {
        if (!a->cost) return 0;
        // Replaces the kind's cost, whereas ego costs are added to it.
        v = a->cost;
    } else if (o_ptr->name2 || o_ptr->name2b) {
        // Every ego the object has adds its cost; an ego of cost 0 makes the object worthless.
        for (s16 e : {o_ptr->name2, o_ptr->name2b}) {
            if (!e) continue;
            const ego_item_type* e_ptr = ego_at(e);
            if (!e_ptr || !e_ptr->cost) return 0;
            v += e_ptr->cost;
        }
    }
    // A pval2 of -1 adds a flat 5000; otherwise the spell's skill level counts too, so level 10
    // adds 10000.
    if (f.f5 & TR5_SPELL_CONTAIN)
        v += o_ptr->pval2 == -1 ? 5000 : 5000 + 500 * spell_skill_level(o_ptr->pval2);
    // Has to precede tval_value, which may multiply the sum or judge the object worthless by it.
    v += pval_flag_value(o_ptr, f);
    if (!tval_value(o_ptr, &v)) return 0;
    return clamp32(v);
}

s32 object_value(const object_type* o_ptr) {
    s64 v;
    if (object_is_known(o_ptr)) {
        if (o_ptr->ident & IDENT_CURSED) return 0;
        v = object_value_real(o_ptr);
    } else {
        // A curse shows in the price of an unidentified object only once it has been sensed; until
        // then the object gets the ordinary unknown price.
        if ((o_ptr->ident & IDENT_SENSE) && (o_ptr->ident & IDENT_CURSED)) return 0;
        v = object_value_unknown(o_ptr);
    }
    // The discount is rounded down, so the price rounds up: 25 percent off 130 takes 32 and leaves
    // 98.
    if (o_ptr->discount) v -= v * o_ptr->discount / 100;
    return clamp32(v);
}
