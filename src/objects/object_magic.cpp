// Object magic: the power roll, fixed artifacts, egos and their random powers, and the final fix-ups.
#include "objects/object_magic.h"

#include <algorithm>
#include <vector>

#include "cave/level_state.h"
#include "foundation/messages.h"
#include "foundation/random.h"
#include "game/game_state.h"
#include "game/quests.h"
#include "gamedata/object_info.h"
#include "gamedata/options.h"
#include "magic/item_magic.h"
#include "magic/script_functions.h"
#include "objects/object_desc.h"
#include "objects/object_flags.h"
#include "objects/object_magic_category.h"
#include "objects/object_make.h"
#include "objects/object_record.h"
#include "objects/random_artifacts.h"
#include "player/fates.h"
#include "player/player_exp.h"
#include "player/player_type.h"

// Turns a freshly prepared object into a plain, cursed, good, ego or artifact one. apply_magic
// drives it: an object whose kind is itself an artifact is settled first, then a power is rolled,
// fixed artifacts are tried, and what remains goes to a category function chosen by tval, followed
// by ego bonuses and fix-ups. name1, name2 and name2b carry the choice from the makers to the
// steps that fill in values, so they must be set before those steps run. The rolls lean on
// dun_level and luck, and the results feed level_rating and special_feeling_flag.
// forced_magic_power overrides the next power roll and is then cleared.
s16 forced_magic_power = 0;

namespace {

// Fixed indexes the module keeps: the ego that makes a staff hold runes, the artifact held back until
// its quest is taken, and that quest.
constexpr int EGO_RUNE_STAFF = 4;
constexpr int ART_QUEST_RING = 13;
constexpr int QUEST_OF_THE_RING = 17;


// Either the cheat option or the player's precognition turns on the creation messages; each caller
// tests this before building a name.
bool reports_wanted() {
    return cheat_peek || player->precognition;
}

void make_sentient(object_type* o) {
    // The starting level grows by one for each ten levels of the kind: a kind of level 35 gives 35
    // / 10 + 1 = 4, and a kind of level 0 gives 1.
    const object_kind* k = object_kind_of(o);
    o->elevel = static_cast<byte>(k->level / 10 + 1);
    // The table is indexed from level 1 at entry 0, so elevel 4 reads player_exp[3]. The cap at
    // PY_MAX_LEVEL keeps the index within the player's levels.
    o->exp = player_exp[std::min<int>(o->elevel, PY_MAX_LEVEL) - 1];
}

// Saturating byte arithmetic for dice.
byte dice_add(byte v, int n) {
    // The sum is made as an int and clamped before it is narrowed, so 200 + 200 gives 255 instead
    // of wrapping to 144.
    return static_cast<byte>(std::clamp(int(v) + n, 0, 255));
}

void spell_container_rule(object_type* o) {
    if (!(object_flag_word(o, 4) & TR5_SPELL_CONTAIN)) return;
    // Either ego slot may hold the rune staff ego. That staff loses the container bit from its own
    // flags, while any other container gets -1 in pval2. The rule runs after the egos have added
    // their flags, since a later OR could put the bit back.
    if (o->name2 == EGO_RUNE_STAFF || o->name2b == EGO_RUNE_STAFF)
        o->art_flags5 &= ~TR5_SPELL_CONTAIN;
    else
        o->pval2 = -1;
}

// The rolls shared by both artifact makers; true when the artifact survives them.
bool artifact_rolls(int a_idx, const artifact_type* a) {
    // A nonzero cur_num means the artifact already exists. finish_fixed_artifact sets it and
    // object_release_artifact clears it, which is what keeps a fixed artifact unique.
    if (!a->name || a->cur_num) return false;
    // Artifacts marked special pass only when the module's table allows that index or the game
    // runs without a wilderness; a null table counts as not allowed.
    if ((a->flags4 & TR4_SPECIAL_GENE) && !(a_allow_special && a_allow_special[a_idx]) && !no_wilderness_mode)
        return false;
    // An artifact too deep for the level passes one time in twice the gap: level 30 at depth 20
    // rolls over 20 values and needs a 0. At or below the current depth there is no roll.
    if (a->level > dun_level && rand_div_int((a->level - dun_level) * 2) != 0) return false;
    // Luck is asked for a shift of up to half the rarity either way. With rarity 10 and a shift of
    // 5 the chance is 1 in 5, with no shift 1 in 10, and with -5 it is 1 in 15.
    if (rand_div_int(a->rarity - luck(-(a->rarity / 2), a->rarity / 2)) != 0) return false;
    return true;
}

void copy_stick_spell_levels(object_type* o) {
    s32 base = lua_get_stick_base_level(o->tval, dun_level, o->pval2);
    s32 max = lua_get_stick_max_level(o->tval, dun_level, o->pval2);
    // Two levels share pval3: the maximum in the high 16 bits, the base in the low 16. Base 3 and
    // maximum 20 give 20 * 65536 + 3 = 1310723. The mask stops a negative base from spilling into
    // the maximum, and the shift is done unsigned.
    o->pval3 = static_cast<s32>((u32(max) << 16) + (u32(base) & 0xFFFF));
}

// A kind that is itself an artifact. True when apply_magic is done.
bool artifact_kind(object_type* o) {
    object_kind* k = kind_at(o->k_idx);
    if (!k || !(k->flags3 & TR3_NORM_ART)) return false;
    bool special_refused = (k->flags4 & TR4_SPECIAL_GENE) && !(k_allow_special && k_allow_special[o->k_idx]);
    // The kind's own artifact mark plays the part cur_num has for fixed artifacts: once set, a
    // second object of this kind falls back to the base kind.
    if (k->artifact || special_refused) {
        // Made already: the base kind instead (an empty record when the module lacks it).
        object_prep(o, lookup_kind(k->btval, k->bsval));
        if (wizard) msg_print("We've been tricked!");
        // Returning true ends apply_magic here, so the substitute gets no power roll, ego or
        // artifact try.
        return true;
    }
    if (o->tval == TV_WAND || o->tval == TV_STAFF) {
        // pval2 has to be settled first: both the spell levels and the charges below are looked up
        // from it.
        if (k->pval == -1) o->pval2 = static_cast<s16>(k->pval2);
        copy_stick_spell_levels(o);
        set_stick_charges(o);
    }
    k->artifact = TRUE;
    if (reports_wanted()) report_object_creation(o);
    return true;
}

int roll_power(int lev, bool good, bool great) {
    // With lev 30 and no luck shift, f1 is 40 and f2 is 20: a 40% chance of power 1 or better, and
    // a fifth of those reach 2. The caps are 75 and 20, so f2 stops growing once f1 reaches 40.
    int f1 = std::min(lev + 10 + luck(-15, 15), 75);
    int f2 = std::min(f1 / 2, 20);
    int power = 0;
    // good guarantees at least power 1, but great lifts it to 2 only inside this branch; great
    // alone still has to pass the first roll.
    if (good || rand_div_int(100) < f1) {
        power = 1;
        // The negative side is tried only after the positive roll fails. At f1 = 40 that is 40% of
        // the remaining 60%, or 24% in all.
        if (great || rand_div_int(100) < f2) power = 2;
    } else if (rand_div_int(100) < f1) {
        power = -1;
        if (rand_div_int(100) < f2) power = -2;
    }
    // Zero means nothing is forced, so -99 stands in for a forced power of 0. The value is used up
    // here; a call that ends in artifact_kind never reaches this point and leaves it for the next
    // object.
    if (forced_magic_power) {
        power = forced_magic_power == -99 ? 0 : forced_magic_power;
        forced_magic_power = 0;
    }
    return power;
}

// The fixed artifact's values.
void finish_fixed_artifact(object_type* o) {
    artifact_type* a = object_artifact(o);
    if (!a) return;
    // Only here is the artifact counted as made, so every path that gives an object a fixed name1
    // must end in this function for the artifact to stay unique.
    a->cur_num = 1;
    o->pval = a->pval, o->ac = a->ac, o->dd = a->dd, o->ds = a->ds;
    o->to_a = a->to_a, o->to_h = a->to_h, o->to_d = a->to_d, o->weight = a->weight;
    o->number = 1;
    if (a->flags3 & TR3_CURSED) o->ident |= IDENT_CURSED;
    // The level rating rises by 10, or by 20 when the artifact costs more than 50000.
    level_rating = static_cast<s16>(level_rating + 10 + (a->cost > 50000 ? 10 : 0));
    special_feeling_flag = true;
    if (reports_wanted()) report_object_creation(o);
    if (a->flags5 & TR5_SPELL_CONTAIN) o->pval2 = -1;
    if (a->flags4 & TR4_LEVELS) make_sentient(o);
}

void category_magic(object_type* o, int lev, int power) {
    int t = o->tval;
    // The order of the tests matters little, but the two range tests rely on the numeric order of
    // the TV_ values: a new tval placed inside a range is treated as that category.
    if (t == TV_RANDART) {
        give_random_artifact(o, lev);
    } else if (t == TV_MSTAFF || (t >= TV_BOOMERANG && t <= TV_AXE) || t == TV_TRAPKIT) {
        // Weapons with power 0 stay as they are, whereas armour, jewellery and the remaining kinds
        // are passed on even at 0 and decide for themselves.
        if (power) apply_magic_weapon(o, lev, power);
    } else if (t == TV_DAEMON_BOOK) {
        if (!power) return;
        if (o->sval == SV_DEMONBLADE)
            apply_magic_weapon(o, lev, power);
        else
            apply_magic_armour(o, lev, power);
    } else if (t >= TV_BOOTS && t <= TV_DRAG_ARMOR) {
        apply_magic_armour(o, lev, power);
    } else if (t == TV_AMULET || t == TV_RING) {
        // Half of the jewels that rolled an ordinary power are pushed to -1, so amulets and rings
        // turn out bad more often than roll_power alone would make them.
        if (!power && rand_div_int(100) < 50) power = -1;
        apply_magic_jewel(o, lev, power);
    } else {
        apply_magic_other(o, lev, power);
    }
}

s32 ego_bonus(s32 max) {
    // The sign of the maximum picks the direction: 5 gives 1 to 5, -3 gives -1 to -3, and 0 gives
    // 0 without using a random number.
    if (max > 0) return rand_div_int(max) + 1;
    if (max < 0) return -(rand_div_int(-max) + 1);
    return 0;
}

void apply_one_ego(object_type* o, const ego_item_type* e, bool* limit_blows) {
    for (int j = 0; j < EGO_FLAG_SLOTS; j++) {
        // Each slot is an independent percentage roll over 0 to 99, so a rarity of 100 always
        // applies its flags and powers and a rarity of 0 never does.
        if (rand_div_int(100) >= e->rar[j]) continue;
        o->art_flags1 |= e->flags1[j], o->art_flags2 |= e->flags2[j], o->art_flags3 |= e->flags3[j];
        o->art_flags4 |= e->flags4[j], o->art_flags5 |= e->flags5[j], o->art_esp |= e->esp[j];
        o->obvious_flags1 |= e->oflags1[j], o->obvious_flags2 |= e->oflags2[j],
            o->obvious_flags3 |= e->oflags3[j];
        o->obvious_flags4 |= e->oflags4[j], o->obvious_flags5 |= e->oflags5[j], o->obvious_esp |= e->oesp[j];
        apply_ego_powers(o, e->fego[j], limit_blows);
    }
    if (*limit_blows && (o->art_flags1 & TR1_BLOWS) && o->pval > 2) o->pval = rand_div_int(2) + 1;
    if (object_flag_word(o, 2) & TR3_CURSED) o->ident |= IDENT_CURSED;
    o->to_h = static_cast<s16>(o->to_h + ego_bonus(e->max_to_h));
    o->to_d = static_cast<s16>(o->to_d + ego_bonus(e->max_to_d));
    o->to_a = static_cast<s16>(o->to_a + ego_bonus(e->max_to_a));
    o->pval += ego_bonus(e->max_pval);
    level_rating = static_cast<s16>(level_rating + e->rating);
}

void apply_egos(object_type* o) {
    // One flag serves both egos, and apply_ego_powers flips it instead of setting it, so a second
    // occurrence of the limit bit turns the limit off again.
    bool limit_blows = false;
    if (const ego_item_type* e = ego_at(o->name2)) apply_one_ego(o, e, &limit_blows);
    // An ego named in both slots is applied once, so its bonuses and rating are not doubled.
    if (o->name2b && o->name2b != o->name2) {
        if (const ego_item_type* e = ego_at(o->name2b)) apply_one_ego(o, e, &limit_blows);
    }
    spell_container_rule(o);
    if (reports_wanted()) report_object_creation(o);
}

void final_fixups(object_type* o) {
    // An empty record has no kind to read from. Objects finished as artifacts return from
    // apply_magic earlier and do not get these adjustments.
    if (!o->k_idx) return;
    const object_kind* k = object_kind_of(o);
    if (k->flags3 & TR3_CURSED) o->ident |= IDENT_CURSED;
    if (object_flag_word(o, 3) & TR4_LEVELS) make_sentient(o);
    spell_container_rule(o);
    if (o->tval == TV_MSTAFF && o->sval == SV_MSTAFF && o->pval < 0) o->pval = 0;
    if (o->tval == TV_ROD_MAIN) {
        // The capacity flag doubles the sval: a rod of sval 50 gets 100 in pval2 instead of 50,
        // and timeout starts at the same figure.
        o->pval2 = static_cast<s16>((object_flag_word(o, 3) & TR4_CAPACITY) ? o->sval * 2 : o->sval);
        o->timeout = o->pval2;
    }
    if (o->tval == TV_TRAPKIT) clear_trapkit_bonus(o);
}

bool ego_fits(const ego_item_type* e, const object_type* o, bool good) {
    if (!e->name) return false;
    bool fits = false;
    for (int r = 0; r < EGO_KIND_RANGES && !fits; r++)
        fits = e->tval[r] == o->tval && e->min_sval[r] <= o->sval && o->sval <= e->max_sval[r];
    // Cost sorts good egos from bad ones: a good request takes only egos with a nonzero cost, any
    // other request only those that cost nothing.
    if (!fits || (good ? e->cost == 0 : e->cost != 0)) return false;
    const object_kind* k = object_kind_of(o);
    const u32 have[6] = {k->flags1, k->flags2, k->flags3, k->flags4, k->flags5, k->esp};
    const u32 need[6] = {e->need_flags1, e->need_flags2, e->need_flags3,
                         e->need_flags4, e->need_flags5, e->need_esp};
    const u32 forbid[6] = {e->forbid_flags1, e->forbid_flags2, e->forbid_flags3,
                           e->forbid_flags4, e->forbid_flags5, e->forbid_esp};
    // Every needed bit must be present and no forbidden one. With need 0x3, a kind holding only
    // 0x1 fails because 0x1 is not 0x3. The test reads the kind's flags, not those the object has
    // gained since.
    for (int i = 0; i < 6; i++)
        if ((have[i] & need[i]) != need[i] || (have[i] & forbid[i])) return false;
    return true;
}

bool ego_rolls(const ego_item_type* e) {
    // An ego five levels too deep passes one time in five. A gap of one always passes, since a
    // roll over a single value is 0.
    if (e->level > dun_level && rand_div_int(e->level - dun_level) != 0) return false;
    // The comparison includes rarity itself: with mrarity 10, rarity 3 and no luck shift, the
    // rolls 0 to 3 pass, which is 4 in 10.
    return rand_div_int(e->mrarity - luck(-(e->mrarity / 2), e->mrarity / 2)) <= e->rarity;
}

// One uniformly chosen entry of a list of flag bits.
u32 one_of(std::initializer_list<u32> bits) {
    return *(bits.begin() + rand_div_int(static_cast<s32>(bits.size())));
}

// which 0..3: +1, or m_bonus of 2, 3 or 5 at the level's depth.
template <typename T> void add_m_bonus(T* v, int which) {
    // Entry 0 is a placeholder that keeps the index equal to which; that case adds a flat 1 and
    // never reads the table.
    static const int amounts[4] = {0, 2, 3, 5};
    *v = static_cast<T>(*v + (which == 0 ? 1 : m_bonus(amounts[which], dun_level)));
}

} // namespace

m_bonus_plan m_bonus_prepare(int max, int level) {
    // The bonus is a 16-bit number and the depth at most 127: held there, the product cannot overflow.
    max = std::clamp(max, -32768, 32767);
    level = std::clamp(level, -127, 127);
    s32 product = max * level;
    // The product is split for m_bonus_draw into a whole part and a remainder out of 128. For max
    // 5 at level 50 it is 250, giving 1 and 122, with 5 / 4 = 1 and 5 % 4 = 1 for the spread.
    return m_bonus_plan{max, product / 128, product % 128, max / 4, max % 4};
}

s16 m_bonus(int max, int level) {
    return m_bonus_draw(m_bonus_prepare(max, level));
}

void apply_magic(object_type* o_ptr, int lev, bool okay, bool good, bool great) {
    const object_kind* k = object_kind_of(o_ptr);
    // The sum is made in 64 bits so that a very large lev cannot overflow before it is capped at
    // 127.
    lev = static_cast<int>(std::clamp<s64>(s64(lev) + luck(-7, 7), INT32_MIN, 127));
    if (k->flags5 & TR5_SPELL_CONTAIN) o_ptr->pval2 = -1;
    // The kind's obvious flags are assigned, not merged, so this must come before the egos, which
    // OR theirs in.
    o_ptr->obvious_flags1 = k->oflags1, o_ptr->obvious_flags2 = k->oflags2,
    o_ptr->obvious_flags3 = k->oflags3;
    o_ptr->obvious_flags4 = k->oflags4, o_ptr->obvious_flags5 = k->oflags5, o_ptr->obvious_esp = k->oesp;
    if (artifact_kind(o_ptr)) return;
    int power = roll_power(lev, good, great);

    int tries = 0;
    if (power >= 2) tries = 1;
    if (great) tries = 4;
    // An object that arrives with name1 set has its artifact already, so it gets no tries and goes
    // on to be finished below.
    if (!okay || o_ptr->name1) tries = 0;
    for (int i = 0; i < tries && !make_artifact(o_ptr); i++) {
    }
    // While the quest is not yet taken the ring becomes an ordinary one. With name1 cleared it
    // passes the artifact exit below and is enchanted like any other jewel.
    if (o_ptr->name1 == ART_QUEST_RING && quest_aux && QUEST_OF_THE_RING < max_q_idx &&
        quest_aux[QUEST_OF_THE_RING].status < QUEST_STATUS_TAKEN) {
        o_ptr->name1 = 0, o_ptr->name2 = 0, o_ptr->name2b = 0;
        object_prep(o_ptr, lookup_kind(TV_RING, SV_RING_INVIS));
    }
    if (o_ptr->name1) {
        finish_fixed_artifact(o_ptr);
        return;
    }
    if (!o_ptr->k_idx) return;
    category_magic(o_ptr, lev, power);
    if (o_ptr->art_name) {
        level_rating = static_cast<s16>(level_rating + 40);
    } else if (o_ptr->name2) {
        apply_egos(o_ptr);
    }
    final_fixups(o_ptr);
}

bool make_artifact_special(object_type* o_ptr) {
    // Nothing special is made at depth 0. The object is left untouched until an artifact has
    // passed every roll, so a false result changes nothing.
    if (!dun_level || !a_info) return false;
    // name1 is a byte, so only the first 256 artifacts can be named by an object.
    for (int i = 0; i < max_a_idx && i < 256; i++) {
        const artifact_type* a = &a_info[i];
        // This maker takes only the artifacts flagged TR3_INSTA_ART and make_artifact only the
        // others. The walk is in index order and the first to pass wins, so lower indexes get the
        // earlier chance.
        if (!(a->flags3 & TR3_INSTA_ART) || !artifact_rolls(i, a)) continue;
        s16 k = lookup_kind(a->tval, a->sval);
        // An artifact whose kind the module lacks cannot be made.
        if (!k) continue;
        int klev = k_info[k].level;
        // The base kind's depth is a second hurdle, against object_level: a kind of level 15 at
        // object level 10 passes 1 time in 25.
        if (klev > object_level && rand_div_int((klev - object_level) * 5) != 0) continue;
        object_prep(o_ptr, k);
        o_ptr->name1 = static_cast<byte>(i);
        if (a->flags4 & TR4_LEVELS) make_sentient(o_ptr);
        return true;
    }
    return false;
}

bool make_artifact(object_type* o_ptr) {
    // A stack cannot become an artifact, since an artifact is a single object.
    if (!dun_level || o_ptr->number != 1 || !a_info) return false;
    for (int i = 0; i < max_a_idx && i < 256; i++) {
        const artifact_type* a = &a_info[i];
        if ((a->flags3 & TR3_INSTA_ART) || a->tval != o_ptr->tval || a->sval != o_ptr->sval) continue;
        if (!artifact_rolls(i, a)) continue;
        o_ptr->name1 = static_cast<byte>(i);
        // The extras are chosen by name1, which is why it is set just before.
        add_artifact_extras(o_ptr);
        if (a->flags4 & TR4_LEVELS) make_sentient(o_ptr);
        return true;
    }
    return false;
}

bool make_ego_item(object_type* o_ptr, bool good) {
    if (object_is_artifact(o_ptr) || o_ptr->name2) return false;
    std::vector<int> allowed;
    // Index 0 is skipped because 0 in name2 or name2b means no ego.
    for (int e = 1; e_info && e < max_e_idx; e++)
        if (ego_fits(&e_info[e], o_ptr, good)) allowed.push_back(e);
    int n = static_cast<int>(allowed.size());
    // Draws repeat until one passes ego_rolls, at most ten per candidate: 6 candidates allow 60
    // draws. With no candidates the loop does not run, so no roll over zero values is made.
    for (int t = 0; t < 10 * n; t++) {
        int e = allowed[rand_div_int(n)];
        if (!ego_rolls(&e_info[e])) continue;
        o_ptr->name2 = static_cast<s16>(e);
        break;
    }
    // The chance of a second ego is 7% plus a luck shift asked for between -7 and 7, so 0% to 14%.
    if (rand_div_int(100) < 7 + luck(-7, 7) && o_ptr->name2b == 0) {
        const ego_item_type* first = ego_at(o_ptr->name2);
        for (int t = 0; t < 10 * n; t++) {
            int e = allowed[rand_div_int(n)];
            if (e == o_ptr->name2) continue;
            // One ego goes before the name and one after.
            if (first && bool(first->before) == bool(e_info[e].before)) continue;
            if (!ego_rolls(&e_info[e])) continue;
            o_ptr->name2b = static_cast<s16>(e);
            break;
        }
    }
    return o_ptr->name2 || o_ptr->name2b;
}

namespace {

// The bits of an ego's random powers, in the order they are applied.
enum ego_power_bit {
    // The position of each name is its bit number in an ego's fego word, so inserting or
    // reordering entries changes what existing ego data does.
    SUSTAIN,
    OLD_RESIST,
    ABILITY,
    R_ELEM,
    R_LOW,
    R_HIGH,
    R_ANY,
    R_DRAGON,
    SLAY_WEAP,
    DAM_DIE,
    DAM_SIZE,
    // Each bonus group must stay four consecutive entries: ego_bonus subtracts the first to get 0
    // to 3, so PVAL_M3 gives 2, which selects an m_bonus of 3.
    PVAL_M1,
    PVAL_M2,
    PVAL_M3,
    PVAL_M5,
    AC_M1,
    AC_M2,
    AC_M3,
    AC_M5,
    TH_M1,
    TH_M2,
    TH_M3,
    TH_M5,
    TD_M1,
    TD_M2,
    TD_M3,
    TD_M5,
    R_P_ABILITY,
    R_STAT,
    R_STAT_SUST,
    R_IMMUNITY,
    // Bit 31, the last of the word. It is no power of its own: apply_ego_powers reads it
    // separately.
    LIMIT_BLOWS
};

void ego_ability(object_type* o) {
    switch (rand_div_int(8)) {
    case 0:
        o->art_flags3 |= TR3_FEATHER;
        break;
    case 1:
        o->art_flags3 |= TR3_LITE1;
        break;
    case 2:
        o->art_flags3 |= TR3_SEE_INVIS;
        break;
    case 3:
        o->art_esp |= ESP_ALL;
        break;
    case 4:
        o->art_flags3 |= TR3_SLOW_DIGEST;
        break;
    case 5:
        o->art_flags3 |= TR3_REGEN;
        break;
    case 6:
        o->art_flags2 |= TR2_FREE_ACT;
        break;
    default:
        o->art_flags2 |= TR2_HOLD_LIFE;
        break;
    }
}

void ego_slay_weapon(object_type* o) {
    // One weapon in three has its number of dice doubled. Otherwise dice and sides grow by chained
    // rolls that get harder: 1 always becomes 2, 2 becomes 3 half the time, 3 becomes 4 a third of
    // the time.
    if (rand_div_int(3) == 0) {
        o->dd = dice_add(o->dd, o->dd);
    } else {
        // Each die stops growing at 255, so the loop ends there.
        while (o->dd < 255 && rand_div_int(o->dd) == 0)
            o->dd = dice_add(o->dd, 1);
        while (o->ds < 255 && rand_div_int(o->ds) == 0)
            o->ds = dice_add(o->ds, 1);
    }
    if (rand_div_int(5) == 0) o->art_flags1 |= TR1_BRAND_POIS;
    if (o->tval == TV_SWORD && rand_div_int(3) == 0) o->art_flags1 |= TR1_VORPAL;
}

void ego_stat_and_sustain(object_type* o) {
    int s = rand_div_int(6);
    // The same shift is used for both words, so the six stat bits and the six sustain bits must
    // each be consecutive and in the same order.
    o->art_flags1 |= TR1_STR << s;
    o->art_flags2 |= TR2_SUST_STR << s;
}

void ego_immunity(object_type* o) {
    // Each immunity comes with the ignore bit of the same element.
    switch (rand_div_int(4)) {
    case 0:
        o->art_flags2 |= TR2_IM_FIRE, o->art_flags3 |= TR3_IGNORE_FIRE;
        break;
    case 1:
        o->art_flags2 |= TR2_IM_ACID, o->art_flags3 |= TR3_IGNORE_ACID;
        break;
    case 2:
        o->art_flags2 |= TR2_IM_ELEC, o->art_flags3 |= TR3_IGNORE_ELEC;
        break;
    default:
        o->art_flags2 |= TR2_IM_COLD, o->art_flags3 |= TR3_IGNORE_COLD;
        break;
    }
}

// The bonus bits come in fours (+1, +m_bonus of 2, 3 and 5); true when the bit is one of them.
bool ego_bonus(object_type* o, int bit) {
    if (bit >= PVAL_M1 && bit <= PVAL_M5)
        add_m_bonus(&o->pval, bit - PVAL_M1);
    else if (bit >= AC_M1 && bit <= AC_M5)
        add_m_bonus(&o->to_a, bit - AC_M1);
    else if (bit >= TH_M1 && bit <= TH_M5)
        add_m_bonus(&o->to_h, bit - TH_M1);
    else if (bit >= TD_M1 && bit <= TD_M5)
        add_m_bonus(&o->to_d, bit - TD_M1);
    else
        return false;
    return true;
}

void apply_ego_power(object_type* o, int bit) {
    if (ego_bonus(o, bit)) return;
    switch (bit) {
    case SUSTAIN:
        o->art_flags2 |=
            one_of({TR2_SUST_STR, TR2_SUST_INT, TR2_SUST_WIS, TR2_SUST_DEX, TR2_SUST_CON, TR2_SUST_CHR});
        break;
    case OLD_RESIST:
        o->art_flags2 |= one_of({TR2_RES_BLIND, TR2_RES_CONF, TR2_RES_SOUND, TR2_RES_SHARDS, TR2_RES_NETHER,
                                 TR2_RES_NEXUS, TR2_RES_CHAOS, TR2_RES_DISEN, TR2_RES_POIS, TR2_RES_DARK,
                                 TR2_RES_LITE});
        break;
    case ABILITY:
        ego_ability(o);
        break;
    case R_ELEM:
        // The last argument picks a resistance by number. The ranges overlap: 5 to 18 here, 5 to
        // 16 for R_LOW, 17 to 38 for R_HIGH and 5 to 38 for R_ANY.
        add_random_resistance(o, 0, rand_div_int(14) + 5);
        break;
    case R_LOW:
        add_random_resistance(o, 0, rand_div_int(12) + 5);
        break;
    case R_HIGH:
        add_random_resistance(o, 0, rand_div_int(22) + 17);
        break;
    case R_ANY:
        add_random_resistance(o, 0, rand_div_int(34) + 5);
        break;
    case R_DRAGON:
        dragon_resist(o);
        break;
    case SLAY_WEAP:
        ego_slay_weapon(o);
        break;
    case DAM_DIE:
        o->dd = dice_add(o->dd, 1);
        break;
    case DAM_SIZE:
        o->ds = dice_add(o->ds, 1);
        break;
    case R_P_ABILITY:
        o->art_flags1 |= one_of({TR1_STEALTH, TR1_SEARCH, TR1_INFRA, TR1_TUNNEL, TR1_SPEED, TR1_BLOWS});
        break;
    case R_STAT:
        o->art_flags1 |= one_of({TR1_STR, TR1_INT, TR1_WIS, TR1_DEX, TR1_CON, TR1_CHR});
        break;
    case R_STAT_SUST:
        ego_stat_and_sustain(o);
        break;
    case R_IMMUNITY:
        ego_immunity(o);
        break;
    default:
        break;
    }
}

} // namespace

void apply_ego_powers(object_type* o_ptr, u32 fego, bool* limit_blows) {
    // The loop stops at bit 30, because bit 31 is the blow limit. Low bits go first, so dice added
    // by SLAY_WEAP are in place before DAM_DIE adds one more.
    for (int bit = 0; bit < 31; bit++) {
        if (fego & (1u << bit)) apply_ego_power(o_ptr, bit);
        // The blow limit is decided right after the dice size.
        if (bit == DAM_SIZE && (fego & (1u << LIMIT_BLOWS))) *limit_blows = !*limit_blows;
    }
}

void dragon_resist(object_type* o_ptr) {
    // At least one resistance is added, and each one is followed by another half the time. A
    // quarter come from the range 5 to 18, the rest from 17 to 38.
    do {
        if (rand_div_int(4) == 0)
            add_random_resistance(o_ptr, 0, rand_div_int(14) + 5);
        else
            add_random_resistance(o_ptr, 0, rand_div_int(22) + 17);
    } while (rand_div_int(2) == 0);
}

void add_artifact_extras(object_type* o_ptr) {
    enum { NONE, RESIST, ABILITY, BOTH, EITHER };
    int kind = NONE;
    switch (o_ptr->name1) {
    case 21:
    case 23:
    case 24:
    case 25:
    case 27:
    case 28:
    case 30:
    case 31:
    case 32:
    case 36:
    case 49:
    case 62:
    case 66:
    case 67:
    case 68:
    case 88:
    case 122:
        kind = RESIST;
        break;
    case 11:
    case 12:
    case 35:
    case 46:
    case 59:
    case 108:
    case 120:
        kind = ABILITY;
        break;
    case 13:
    case 42:
    case 117:
        kind = BOTH;
        break;
    case 64:
    case 73:
    case 75:
    case 76:
    case 77:
    case 83:
    case 89:
    case 110:
    case 126:
        kind = EITHER;
        break;
    default:
        return;
    }
    // EITHER is settled by a coin toss here, before the tests below, which know only the other
    // kinds.
    if (kind == EITHER) kind = rand_div_int(2) == 0 ? RESIST : ABILITY;
    if (kind == ABILITY || kind == BOTH) {
        o_ptr->xtra1 = 3;
        // The value runs from 1 to 256, one more than a byte can hold.
        o_ptr->xtra2 = static_cast<s16>(rand_div_int(256) + 1);
    }
    if (kind == RESIST || kind == BOTH) add_random_resistance(o_ptr, 0, rand_div_int(22) + 17);
}

void give_random_artifact(object_type* o_ptr, int lev) {
    int i;
    int draws = 0;
    do {
        // A used record is drawn again, up to 2002 draws in all. After that the last one drawn is
        // taken even if already generated, so the loop ends when every record is in use.
        i = rand_div_int(MAX_RANDARTS);
        draws++;
    } while (draws <= 2001 && random_artifacts[i].generated);
    random_artifact_type* ra = &random_artifacts[i];
    // sval is the link back to the record: object_release_artifact uses it to find the entry to
    // free.
    o_ptr->sval = static_cast<byte>(i);
    o_ptr->pval2 = ra->activation;
    o_ptr->xtra2 = randart_activation_index(ra->activation);
    ra->level = static_cast<byte>(std::clamp(lev + rand_normal(0, 5), 1, 255));
    ra->generated = TRUE;
}

void set_stick_charges(object_type* o_ptr) {
    // The charges depend on the spell in pval2, so that must be set before the call.
    o_ptr->pval = lua_get_stick_charges(o_ptr->pval2);
}

void report_object_creation(object_type* o_ptr) {
    char name[OBJECT_NAME_SIZE];
    object_desc_buf(name, o_ptr, 0, 0);
    // Artifacts are tested first, so an artifact that also carries an ego is announced as an
    // artifact.
    if (object_is_artifact(o_ptr))
        msg_printf("Artifact (%s)", name);
    else if (o_ptr->name2 || o_ptr->name2b)
        msg_printf("Ego-item (%s)", name);
    else
        msg_printf("Object (%s)", name);
}
