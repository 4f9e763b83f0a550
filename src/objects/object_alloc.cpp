// Drawing object kinds for a level.
#include "objects/object_alloc.h"

#include <algorithm>

#include "foundation/random.h"
#include "gamedata/init_tables.h"
#include "gamedata/object_info.h"
#include "objects/object_flags.h"
#include "objects/object_make.h"
#include "objects/object_record.h"

// Draws object kinds by weighted chance from kind_alloc_table. get_obj_num_prep runs the hook over
// the entries and stores the base chance or 0 in prob2; get_obj_num copies prob2 to prob3 for the
// entries within the level and picks among those. A new hook or theme therefore has no effect on
// draws until the table is prepared again. The filters nest: kind_is_good asks kind_is_legal,
// which asks kind_in_theme.
bool (*get_obj_num_hook)(int k_idx) = nullptr;
obj_theme current_obj_theme = {};
bool kind_legal_prepared = false;
bool chest_dropping = false;
s16 coin_type = 0;

namespace {


// One weighted pick among the entries walked (prob3), -1 when none.
int pick_entry(int walked, s32 total) {
    // The weights lie end to end: with prob3 of 10, 0 and 5, a value of 12 passes the first entry
    // as 2, passes the empty second and lands on the third.
    s32 value = rand_div_int(total);
    for (int i = 0; i < walked; i++) {
        if (value < kind_alloc_table[i].prob3) return i;
        value -= kind_alloc_table[i].prob3;
    }
    return walked - 1;
}

// The theme share of a class.
int theme_share(int tval, int sum) {
    const obj_theme& t = current_obj_theme;
    switch (tval) {
    case TV_SKELETON:
    case TV_BOTTLE:
    case TV_CORPSE:
    case TV_EGG:
    case TV_JUNK:
        // These classes get what the four shares leave: 30, 30, 20 and 10 leave 10 percent. At a
        // sum of 100 or more they never pass the roll.
        return 100 - sum;
    case TV_CHEST:
    case TV_CROWN:
    case TV_DRAG_ARMOR:
    case TV_AMULET:
    case TV_RING:
        return t.treasure;
    case TV_BOOMERANG:
    case TV_SHOT:
    case TV_ARROW:
    case TV_BOLT:
    case TV_BOW:
    case TV_HAFTED:
    case TV_POLEARM:
    case TV_SWORD:
    case TV_AXE:
    case TV_GLOVES:
    case TV_HELM:
    case TV_SHIELD:
    case TV_SOFT_ARMOR:
    case TV_HARD_ARMOR:
        return t.combat;
    case TV_BATERIE:
    case TV_MSTAFF:
    case TV_PARCHMENT:
    case TV_STAFF:
    case TV_WAND:
    case TV_ROD:
    case TV_ROD_MAIN:
    case TV_SCROLL:
    case TV_POTION:
    case TV_POTION2:
    case TV_RANDART:
    case TV_RUNE1:
    case TV_RUNE2:
    case TV_BOOK:
    case TV_SYMBIOTIC_BOOK:
    case TV_MUSIC_BOOK:
    case TV_DRUID_BOOK:
    case TV_DAEMON_BOOK:
        return t.magic;
    case TV_SPIKE:
    case TV_TOOL:
    case TV_INSTRUMENT:
    case TV_DIGGING:
    case TV_BOOTS:
    case TV_CLOAK:
    case TV_LITE:
    case TV_TRAPKIT:
    case TV_FLASK:
    case TV_FOOD:
        return t.tools;
    default:
        return 0;
    }
}

bool in_range(int v, int lo, int hi) {
    return v >= lo && v <= hi;
}

} // namespace

int get_obj_num_prep() {
    for (int i = 0; kind_alloc_table && i < kind_alloc_size; i++) {
        alloc_entry& e = kind_alloc_table[i];
        // prob1 is left alone, so one filter can replace another without losing the base chance.
        e.prob2 = (!get_obj_num_hook || get_obj_num_hook(e.index)) ? e.prob1 : 0;
    }
    return 0;
}

s16 get_obj_num(int level) {
    if (!kind_alloc_table) return 0;
    // A script's level may be any number: the boost is computed wide and held to the int range.
    if (level > 0 && rand_div_int(20) == 0)
        level = int(std::min<s64>(1 + (s64(level) * 128) / (1 + rand_div_int(128)), INT32_MAX));
    s32 total = 0;
    int walked = 0;
    for (; walked < kind_alloc_size; walked++) {
        alloc_entry& e = kind_alloc_table[walked];
        // Stopping here relies on the table being in ascending level order. Entries from this
        // point on may hold prob3 from an earlier draw, so picks must stay below walked.
        if (e.level > level) break;
        // Cleared before the chest test, so a skipped chest weighs 0 instead of keeping its last
        // weight.
        e.prob3 = 0;
        const object_kind* k = kind_at(e.index);
        if (chest_dropping && k && k->tval == TV_CHEST) continue;
        e.prob3 = e.prob2;
        total += e.prob3;
    }
    if (total <= 0) return 0;
    int pick = pick_entry(walked, total);
    // One roll settles both repicks: below 10 there are two, from 10 to 59 one, from 60 up none.
    s32 p = rand_div_int(100);
    // Each extra pick keeps the deeper of the two; a tie takes the later pick.
    auto repick = [&] {
        int other = pick_entry(walked, total);
        if (kind_alloc_table[pick].level <= kind_alloc_table[other].level) pick = other;
    };
    if (p < 60) repick();
    if (p < 10) repick();
    return kind_alloc_table[pick].index;
}

void set_object_theme(obj_theme theme) {
    current_obj_theme = theme;
}

bool obj_theme_differs(obj_theme theme) {
    const obj_theme& t = current_obj_theme;
    return theme.treasure != t.treasure || theme.combat != t.combat || theme.magic != t.magic ||
           theme.tools != t.tools;
}

bool kind_in_theme(int k_idx) {
    const obj_theme& t = current_obj_theme;
    int sum = t.treasure + t.combat + t.magic + t.tools;
    // A theme of all zeros lets any kind through without a roll.
    if (sum == 0) return true;
    const object_kind* k = kind_at(k_idx);
    if (!k) return false;
    // The roll is made when the filter runs, so under kind_is_legal a kind stays in or out until
    // the next preparation.
    return rand_div_int(100) < theme_share(k->tval, sum);
}

bool kind_is_legal(int k_idx) {
    if (!kind_in_theme(k_idx)) return false;
    const object_kind* k = kind_at(k_idx);
    if (!k) return false;
    // For these kinds the permission table alone decides and the tests below are skipped; with no
    // table they are not legal.
    if (k->flags4 & TR4_SPECIAL_GENE) return k_allow_special && k_allow_special[k_idx];
    if ((k->flags3 & TR3_NORM_ART) && k->artifact) return false;
    if (k->tval == TV_CORPSE) {
        return !(k->sval == SV_CORPSE_CORPSE || k->sval == SV_CORPSE_SKELETON || k->sval == SV_CORPSE_HEAD ||
                 k->sval == SV_CORPSE_SKULL);
    }
    if (k->tval == TV_HYPNOS || (k->tval == TV_RING && k->sval == SV_RING_SPECIAL)) return false;
    return true;
}

bool kind_is_good(int k_idx) {
    // Also rules out a null kind, so k is used below without its own test.
    if (!kind_is_legal(k_idx)) return false;
    const object_kind* k = kind_at(k_idx);
    int t = k->tval;
    // The range tests depend on the numeric order of the TV_ constants.
    if (t == TV_MSTAFF || t == TV_BOOMERANG || in_range(t, TV_BOW, TV_AXE) || t == TV_TRAPKIT)
        return k->to_h >= 0 && k->to_d >= 0;
    if (in_range(t, TV_BOOTS, TV_DRAG_ARMOR)) return k->to_a >= 0;
    switch (t) {
    case TV_ARROW:
    case TV_BOLT:
        return true;
    case TV_AMULET:
        return k->sval == SV_AMULET_THE_MAGI || k->sval == SV_AMULET_REFLECTION ||
               k->sval == SV_AMULET_RESISTANCE || k->sval == 22 || k->sval == SV_AMULET_TRICKERY ||
               k->sval == SV_AMULET_WEAPONMASTERY || k->sval == SV_AMULET_DEVOTION;
    case TV_RING:
        return k->sval == SV_RING_SPEED;
    case TV_ROD:
        return k->cost >= 4500;
    case TV_ROD_MAIN:
        return k->sval >= SV_ROD_SILVER;
    case TV_BOOK:
        return k->sval < 50;
    default:
        return false;
    }
}

s16 get_obj_num_filtered(bool (*hook)(int k_idx), int level) {
    get_obj_num_hook = hook;
    get_obj_num_prep();
    s16 k = get_obj_num(level);
    get_obj_num_hook = kind_is_legal;
    // Without this second pass the table would keep the caller's filter while kind_legal_prepared
    // claimed otherwise. It also makes the theme rolls afresh.
    get_obj_num_prep();
    kind_legal_prepared = true;
    return k;
}
