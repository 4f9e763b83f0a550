// What one set of object flags adds to the player record, the weapon and launcher skills, and the two
// fighting tables the bonus calculation reads.
#include <algorithm>

#include "gamedata/player_info.h"
#include "objects/object_flags.h"
#include "player/abilities.h"
#include "player/bonus_calc.h"
#include "player/derived_helpers.h"
#include "player/player_type.h"
#include "player/skills.h"

// Adds one set of object flags to the global player record and answers questions about what the
// player wears. A call to apply_flags deals out the five flag words: some bits add an amount,
// mostly scaled by pval, while the bits in the field tables just set a field to 1, so repeating
// them changes nothing. Blows and shots gather in the two counters here instead of in the record.
// Nothing in this code sets the counters or the record back, so the sums grow from call to call.
// The skill functions at the end only read the body slots and the objects in them.
s32 bonus_blows;
s32 bonus_shots;

// Rows: to-hit, to-damage, armour, stealth, disarming, saving throw.
const combat_tactic_type combat_tactics[TACTIC_ROWS] = {
    {"coward", -10, -10, 15, 3, 15, 14},     // 0
    {"meek", -8, -8, 10, 2, 9, 9},           // 1
    {"wary", -4, -4, 5, 1, 5, 5},            // 2
    {"careful", -2, -2, 2, 1, 2, 2},         // 3
    {"normal", 0, 0, 0, 0, 0, 0},            // 4
    {"confident", 2, 2, -2, -1, -2, -3},     // 5
    {"aggressive", 4, 4, -5, -2, -5, -7},    // 6
    {"furious", 6, 6, -10, -3, -11, -12},    // 7
    {"berserker", 8, 12, -25, -5, -18, -18}, // 8
};

// Rows: speed, searching, stealth, perception.
const move_mode_type move_modes[TACTIC_ROWS] = {
    {"slug-like", -10, 17, 4, 20},  // 0
    {"very slow", -8, 12, 4, 16},   // 1
    {"slow", -6, 8, 3, 10},         // 2
    {"leisurely", -3, 4, 2, 6},     // 3
    {"normal", 0, 0, 0, 0},         // 4
    {"brisk", 1, -4, -1, -4},       // 5
    {"fast", 2, -6, -4, -8},        // 6
    {"very fast", 3, -10, -7, -14}, // 7
    {"running", 4, -16, -10, -20},  // 8
};

// A flag bit and the record field it sets to 1.
struct flag_field {
    u32 bit;
    // A pointer to member lets one loop write to many fields, but only to those of type s8. A flag
    // whose field has another type does not fit the tables and needs its own line in apply_flags.
    s8 player_type::*field;
};

// The bits of each table have meaning only in their own flag word, so this table must be paired
// with f2, the next with f3, and so on. A row tested against the wrong word would set an unrelated
// field.
static const flag_field word2_fields[] = {
    {TR2_SUST_STR, &player_type::sustain_str},    {TR2_SUST_INT, &player_type::sustain_int},
    {TR2_SUST_WIS, &player_type::sustain_wis},    {TR2_SUST_DEX, &player_type::sustain_dex},
    {TR2_SUST_CON, &player_type::sustain_con},    {TR2_SUST_CHR, &player_type::sustain_chr},
    {TR2_IM_ACID, &player_type::immune_acid},     {TR2_IM_ELEC, &player_type::immune_elec},
    {TR2_IM_FIRE, &player_type::immune_fire},     {TR2_IM_COLD, &player_type::immune_cold},
    {TR2_SENS_FIRE, &player_type::sensible_fire}, {TR2_REFLECT, &player_type::reflect},
    {TR2_FREE_ACT, &player_type::free_act},       {TR2_HOLD_LIFE, &player_type::hold_life},
    {TR2_RES_ACID, &player_type::resist_acid},    {TR2_RES_ELEC, &player_type::resist_elec},
    {TR2_RES_FIRE, &player_type::resist_fire},    {TR2_RES_COLD, &player_type::resist_cold},
    {TR2_RES_POIS, &player_type::resist_pois},    {TR2_RES_FEAR, &player_type::resist_fear},
    {TR2_RES_LITE, &player_type::resist_lite},    {TR2_RES_DARK, &player_type::resist_dark},
    {TR2_RES_BLIND, &player_type::resist_blind},  {TR2_RES_CONF, &player_type::resist_conf},
    {TR2_RES_SOUND, &player_type::resist_sound},  {TR2_RES_SHARDS, &player_type::resist_shard},
    {TR2_RES_NETHER, &player_type::resist_neth},  {TR2_RES_NEXUS, &player_type::resist_nexus},
    {TR2_RES_CHAOS, &player_type::resist_chaos},  {TR2_RES_DISEN, &player_type::resist_disen},
};

static const flag_field word3_fields[] = {
    {TR3_SH_FIRE, &player_type::sh_fire},     {TR3_SH_ELEC, &player_type::sh_elec},
    {TR3_NO_TELE, &player_type::anti_tele},   {TR3_NO_MAGIC, &player_type::anti_magic},
    {TR3_WRAITH, &player_type::wraith_form},  {TR3_FEATHER, &player_type::ffall},
    {TR3_SEE_INVIS, &player_type::see_inv},   {TR3_SLOW_DIGEST, &player_type::slow_digest},
    {TR3_REGEN, &player_type::regenerate},    {TR3_DRAIN_EXP, &player_type::exp_drain},
    {TR3_TELEPORT, &player_type::teleport},   {TR3_AGGRAVATE, &player_type::aggravate},
    {TR3_BLESSED, &player_type::bless_blade},
};

static const flag_field word4_fields[] = {
    {TR4_FLY, &player_type::fly},
    {TR4_CLIMB, &player_type::climb},
    {TR4_IM_NETHER, &player_type::immune_neth},
    {TR4_AUTO_ID, &player_type::auto_id},
    {TR4_BLACK_BREATH, &player_type::black_breath},
};

// A row sets one field, so TR5_MAGIC_BREATH has two rows: it gives magical_breath and water_breath
// as well.
static const flag_field word5_fields[] = {
    {TR5_WATER_BREATH, &player_type::water_breath},
    {TR5_MAGIC_BREATH, &player_type::magical_breath},
    {TR5_MAGIC_BREATH, &player_type::water_breath},
};

template <size_t N> static void set_fields(u32 word, const flag_field (&table)[N]) {
    // The walk does not stop at the first match, since one bit may have several rows. Fields are
    // set and never cleared, so a later item without the flag cannot undo an earlier one.
    for (const flag_field& f : table)
        if (word & f.bit) player->*f.field = 1;
}

static void add_stats(u32 f1, s32 pval) {
    // The order of the bits must follow the stat indices, because bits[i] is paired with
    // stat_add[i]. A negative pval lowers the stat.
    static const u32 bits[STAT_COUNT] = {TR1_STR, TR1_INT, TR1_WIS, TR1_DEX, TR1_CON, TR1_CHR};
    for (int i = 0; i < STAT_COUNT; i++)
        if (f1 & bits[i]) player->stat_add[i] = clamp_s16(s64(player->stat_add[i]) + pval);
}

static void add_amounts(u32 f1, u32 f2, u32 f3, u32 f5, s32 pval) {
    player_type& p = *player;
    // The sum is formed in 64 bits before it is cut to the field's 16. Callers that multiply widen
    // pval first for the same reason: 20 times a pval of 200000000 would already overflow 32 bits.
    auto add = [](s16& field, s64 amount) { field = clamp_s16(field + amount); };
    if (f5 & TR5_LUCK) add(p.luck_cur, pval);
    if (f1 & TR1_SPELL) add(p.to_s, pval);
    if (f1 & TR1_MANA) add(p.to_m, pval);
    if (f2 & TR2_LIFE) add(p.to_l, pval);
    if (f1 & TR1_STEALTH) add(p.skill_stl, pval);
    // One point of pval is worth 5 in both fields, so a pval of 3 adds 15 to each.
    if (f1 & TR1_SEARCH) {
        add(p.skill_srh, 5 * s64(pval));
        add(p.skill_fos, 5 * s64(pval));
    }
    if (f1 & TR1_INFRA) add(p.see_infra, pval);
    if (f1 & TR1_TUNNEL) add(p.skill_dig, 20 * s64(pval));
    if (f1 & TR1_SPEED) add(p.pspeed, pval);
    // Blows end as a 16-bit count: held there, a script's pval cannot overflow the sum.
    if (f1 & TR1_BLOWS) bonus_blows = s32(std::clamp<s64>(s64(bonus_blows) + pval, INT16_MIN, INT16_MAX));
    if (f5 & TR5_CRIT) add(p.crit_bonus, pval);
    if (f2 & TR2_INVIS) add(p.invis, 10 * s64(pval));
    // Extra shots ignore pval: each call with the flag adds exactly one.
    if (f3 & TR3_XTRA_SHOTS) bonus_shots += 1;
    // Held to the range of a byte, so a might of 2 with a pval of -3 ends at 0 and does not wrap
    // round to 255.
    if (f3 & TR3_XTRA_MIGHT) p.xtra_might = byte(std::clamp<s64>(p.xtra_might + s64(pval), 0, 255));
    // The two drains are counts, not switches: two items with the flag give 2.
    if (f5 & TR5_DRAIN_MANA) p.drain_mana++;
    if (f5 & TR5_DRAIN_HP) p.drain_life++;
}

// The anti-magic fields of one item, weakened by its own bonuses t.
static void add_antimagic(u32 f4, int t) {
    player_type& p = *player;
    // An amount of zero or less is dropped, so an item with large bonuses loses its own share but
    // never eats into what other items gave. The total stops at 255.
    auto add_positive = [](byte& field, int amount) {
        if (amount > 0) field = byte(std::min(field + amount, 255));
    };
    // With the skill scaled to 20 and 2 and a t of 12, this adds 10 + 20 - 12 = 18 to the strength
    // and 1 + 2 - 0 = 3 to the distance, as 12 / 15 rounds to 0. The four flags are tested apart,
    // so an item with two of them gets both shares.
    if (f4 & TR4_ANTIMAGIC_50) {
        add_positive(p.antimagic, 10 + get_skill_scale(SKILL_ANTIMAGIC, 40) - t);
        add_positive(p.antimagic_dis, 1 + get_skill_scale(SKILL_ANTIMAGIC, 4) - t / 15);
    }
    if (f4 & TR4_ANTIMAGIC_30) {
        add_positive(p.antimagic, 7 + get_skill_scale(SKILL_ANTIMAGIC, 33) - t);
        add_positive(p.antimagic_dis, 1 + get_skill_scale(SKILL_ANTIMAGIC, 2) - t / 15);
    }
    // From here down the distance is a fixed amount that t does not reduce, even when t cancels
    // the strength.
    if (f4 & TR4_ANTIMAGIC_20) {
        add_positive(p.antimagic, 5 + get_skill_scale(SKILL_ANTIMAGIC, 15) - t);
        add_positive(p.antimagic_dis, 2);
    }
    if (f4 & TR4_ANTIMAGIC_10) {
        add_positive(p.antimagic, 1 + get_skill_scale(SKILL_ANTIMAGIC, 9) - t);
        add_positive(p.antimagic_dis, 1);
    }
}

void apply_flags(u32 f1, u32 f2, u32 f3, u32 f4, u32 f5, u32 esp, s32 pval, int tval, int to_h, int to_d,
                 int to_a) {
    player_type& p = *player;
    add_stats(f1, pval);
    add_amounts(f1, f2, f3, f5, pval);
    // The bits are merged, so several items can each give a different kind of telepathy.
    if (esp) p.telepathy |= esp;
    // A TV_LITE object with these flags leaves p.lite alone; this is the only use of tval here.
    if ((f3 & TR3_LITE1 || f4 & (TR4_LITE2 | TR4_LITE3)) && tval != TV_LITE) p.lite = 1;
    if (f1 & TR1_IMPACT) p.impact = 1;
    if (f4 & TR4_PRECOGNITION) p.precognition = 1;
    if (f5 & TR5_IMMOVABLE) p.immovable = 1;
    set_fields(f2, word2_fields);
    set_fields(f3, word3_fields);
    set_fields(f4, word4_fields);
    set_fields(f5, word5_fields);
    // A script may pass any numbers; an object's own bonuses sum far inside this range.
    const long long bonuses = (long long)to_h + to_d + to_a + std::clamp<s32>(pval, -100000, 100000);
    add_antimagic(f4, int(std::clamp<long long>(bonuses, -400000, 400000)));
}

// The slot must be INVEN_WIELD or later, as body_slots is counted from there. A body may have
// several slots of one kind, or none, which is why callers search all slots.
static bool slot_is(int slot, int kind) {
    return player->body_slots[slot - INVEN_WIELD] == kind;
}

bool barehand_armor_heavy() {
    // With a skill of 10 the limit is 140: armour of weight 140 still passes and 141 is too heavy.
    return player->melee_style == SKILL_HAND && worn_armour_weight() > 100 + 4 * get_skill(SKILL_HAND);
}

bool barehand_hands_empty() {
    // False also covers every other fighting style, so it does not prove that something is
    // wielded.
    if (player->melee_style != SKILL_HAND) return false;
    for (int slot = INVEN_WIELD; slot < INVEN_TOTAL; slot++)
        if (slot_is(slot, INVEN_WIELD) && player_slot_object(slot)) return false;
    return true;
}

static int skill_of_weapon(int tval) {
    switch (tval) {
    case TV_HAFTED:
        return SKILL_HAFTED;
    case TV_POLEARM:
        return SKILL_POLEARM;
    case TV_SWORD:
    case TV_DAEMON_BOOK:
        return SKILL_SWORD;
    case TV_AXE:
        return SKILL_AXE;
    default:
        return 0;
    }
}

static int skill_of_launcher(const object_type* o) {
    if (o->tval != TV_BOW) return SKILL_BOOMERANG;
    // Svals go in tens: 0 to 9 are slings, 10 to 19 bows, 20 to 29 crossbows. An sval of 12 gives
    // 1, a bow.
    switch (o->sval / 10) {
    case 0:
        return SKILL_SLING;
    case 1:
        return SKILL_BOW;
    case 2:
        return SKILL_XBOW;
    default:
        return 0;
    }
}

// The shared skill of the objects in the slots of a kind: 0 with none, -1 when two differ.
template <typename F> static int common_skill(int kind, F skill_of) {
    int skill = 0;
    for (int slot = INVEN_WIELD; slot < INVEN_TOTAL; slot++) {
        // Empty slots and slots of another kind both become null here and are passed over.
        const object_type* o = slot_is(slot, kind) ? player_slot_object(slot) : nullptr;
        if (!o) continue;
        int s = skill_of(o);
        if (skill && s != skill) return -1;
        skill = s;
    }
    return skill;
}

int weapon_skill() {
    return common_skill(INVEN_WIELD, [](const object_type* o) { return skill_of_weapon(o->tval); });
}

int launcher_skill() {
    return common_skill(INVEN_BOW, skill_of_launcher);
}

class_blow_limit_type class_blow_limits() {
    // These values stand when no class is set. The two abilities count separately, so having both
    // raises the limit by two.
    class_blow_limit_type l{1, 0, 1};
    if (cp_ptr) l = {cp_ptr->blow_num, cp_ptr->blow_wgt, cp_ptr->blow_mul};
    if (has_ability(AB_MAX_BLOW1)) l.most++;
    if (has_ability(AB_MAX_BLOW2)) l.most++;
    return l;
}
