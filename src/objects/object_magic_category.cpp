// The magic of each object category once its power is chosen.
#include "objects/object_magic_category.h"

#include <algorithm>
#include <vector>

#include "cave/level_state.h"
#include "cave/trap_place.h"
#include "foundation/hooks.h"
#include "foundation/random.h"
#include "gamedata/monster_info.h"
#include "gamedata/object_info.h"
#include "gamedata/options.h"
#include "magic/item_magic.h"
#include "magic/script_functions.h"
#include "monsters/monster_flags.h"
#include "monsters/monster_alloc.h"
#include "monsters/monster_place.h"
#include "objects/lookup_kind.h"
#include "objects/object_flags.h"
#include "objects/object_magic.h"
#include "objects/object_record.h"
#include "objects/random_artifacts.h"
#include "player/player_type.h"
#include "player/skills.h"
#include "script/find_spell.h"

namespace {

// Turns a chosen power into concrete values on an object record that already holds its kind's
// data. Each of the four entry points first lets a power beyond 1 or below -1 try for a random
// artifact or an ego; weapons and armour then add their general bonuses. After that the script
// hook may end the work, and otherwise a switch on tval or sval fills in what the category needs.
// The egos must come first because later steps look at name2 and name2b. Besides the record, the
// code raises the shared level_rating and reads dun_level.
constexpr int EGO_RUNE_STAFF = 4;
constexpr int EGO_HORN = 130;
// Races the module keeps at fixed indexes: unique corpses, eggs without a layer, unmoving hypnos.
constexpr int RACE_UNIQUE_CORPSE = 2;
constexpr int RACE_DEFAULT_EGG = 940;
constexpr int RACE_UNMOVING_HYPNOS = 20;

// Shows a notable find as it is made, but just to a player who may know of it: with the peek
// option on, or with precognition.
void report(object_type* o) {
    if (cheat_peek || player->precognition) report_object_creation(o);
}

// An object can carry two egos, and the one asked about may sit in either slot, so both are
// compared.
bool has_ego(const object_type* o, int e) {
    return o->name2 == e || o->name2b == e;
}

// A fixed race number that the module's race table lacks reads as race 0, the empty record.
int race_or_none(int r_idx) {
    return (r_info && r_idx >= 0 && r_idx < max_r_idx) ? r_idx : 0;
}
// The result is never null: a bad index gives a shared record of zeros, so callers can read flags,
// weight or level without a check.
const monster_race* race_at(int r_idx) {
    static const monster_race none = {};
    return (r_info && r_idx >= 0 && r_idx < max_r_idx) ? &r_info[r_idx] : &none;
}

// First: a great object may become a random artifact (chance 1 in c), else an ego.
void artifact_or_ego(object_type* o, int power, int c, bool artifact_allowed) {
    // Powers -1, 0 and 1 fall through both branches and leave the object plain. With c = 30 a
    // great weapon has one chance in 30 of the artifact; when create_artifact returns false the
    // object still gets its ego. The caller isn't told which happened, so its own bonuses are
    // added in either case.
    if (power > 1) {
        if (artifact_allowed && rand_div_int(c) == 0 && create_artifact(o, false, true)) return;
        make_ego_item(o, true);
    } else if (power < -1) {
        make_ego_item(o, false);
    }
}

// A true result makes the caller return before its category switch. Bonuses and egos given before
// the call stay on the object.
bool script_takes_over(object_type* o, int lev, int power) {
    return process_hooks(HOOK_APPLY_MAGIC, "(O,d,d)", o, lev, power);
}

// The rune kinds the module has below sval 111: draws are made among them, so the draw always ends.
s32 draw_rune_sval() {
    std::vector<int> svals;
    for (int s = 0; s < 111; s++)
        if (lookup_kind(TV_RUNE1, s)) svals.push_back(s);
    // Nothing can be drawn from an empty list, so -1 stands for no rune and the caller has to test
    // for it.
    if (svals.empty()) return -1;
    return svals[rand_div_int(static_cast<s32>(svals.size()))];
}

// Exploding missile effect types (projection numbers): elec, pois, acid, cold, fire, plasma, lite,
// dark, shards, sound, confusion, force, inertia, mana, meteor, ice, chaos, nether, nexus, time,
// gravity, kill wall, away all, turn all, nuke, stun, disintegrate.
const s16 exploding_types[27] = {1,  2,  3,  4,  5,  12, 15, 16, 20, 21, 22, 23, 24, 26,
                                 27, 28, 30, 31, 33, 34, 35, 40, 63, 66, 73, 78, 81};

void weapon_specials(object_type* o, int power) {
    switch (o->tval) {
    case TV_MSTAFF:
        // This relies on artifact_or_ego having run already, since the rune staff ego is given
        // there.
        if (has_ego(o, EGO_RUNE_STAFF)) {
            s32 r0 = draw_rune_sval(), r1 = draw_rune_sval();
            // A module without rune kinds leaves the staff without runes.
            o->pval = (r0 < 0 || r1 < 0) ? 0 : static_cast<s32>((u32(r1) << 16) + u32(r0));
            // Two independent values of 0..5 share the field, one in the low 16 bits and one in
            // the high 16 bits.
            o->pval3 = rand_div_int(6) + (rand_div_int(6) << 16);
            s32 lo = rand_div_int(70) + 1;
            s32 hi = rand_div_int(70) + 1;
            // Both halves are 1..70, so the largest result is 70 + 70 * 256 = 17990, which fits
            // the signed 16-bit field. A wider range for hi could overflow it.
            o->pval2 = static_cast<s16>(lo + (hi << 8));
        } else {
            o->art_flags5 |= TR5_SPELL_CONTAIN;
        }
        break;
    case TV_SHOT:
    case TV_ARROW:
    case TV_BOLT:
        // Exactly power 1 is needed, so great and bad missiles are left out, as is a missile with
        // an ego. The roll is 1..100 and must be below 30, which gives 29 chances in 100.
        if (power == 1 && !o->name2 && rand_div_int(100) + 1 < 30)
            o->pval2 = exploding_types[rand_div_int(27)];
        break;
    case TV_TRAPKIT:
        // The tests add up instead of excluding each other: power 1 gains 1..5, power 2 passes
        // both lines and gains 2..10. The two lines below mirror this for negative powers.
        if (power > 0) o->to_a = static_cast<s16>(o->to_a + rand_div_int(5) + 1);
        if (power > 1) o->to_a = static_cast<s16>(o->to_a + rand_div_int(5) + 1);
        if (power < 0) o->to_a = static_cast<s16>(o->to_a - (rand_div_int(5) + 1));
        if (power < -1) o->to_a = static_cast<s16>(o->to_a - (rand_div_int(5) + 1));
        break;
    default:
        break;
    }
}

void armour_specials(object_type* o, int lev) {
    if ((o->tval == TV_HELM && o->sval == SV_DRAGON_HELM) ||
        (o->tval == TV_SHIELD && o->sval == SV_DRAGON_SHIELD)) {
        level_rating = static_cast<s16>(level_rating + 5);
        report(o);
        dragon_resist(o);
    } else if (o->tval == TV_CLOAK && o->sval == SV_ELVEN_CLOAK) {
        o->pval = rand_div_int(4) + 1;
    } else if (o->tval == TV_CLOAK && o->sval == 100) {
        // The second argument is true for cloaks, while the mimic potion in apply_magic_other
        // passes false.
        o->pval2 = static_cast<s16>(lua_find_random_mimic_shape(lev, true));
    } else if (o->tval == TV_DRAG_ARMOR) {
        level_rating = static_cast<s16>(level_rating + 30);
        report(o);
    }
}

// A bad ring or amulet is cursed and gets the negative of what was just rolled.
template <typename T> void negate_when_bad(object_type* o, int power, T* v) {
    // The value must be rolled before this call, since it flips whatever is there; a second call
    // on the same field would make it positive again. The template lets one helper serve fields of
    // different widths, such as to_a and pval.
    if (power >= 0) return;
    o->ident |= IDENT_CURSED;
    *v = static_cast<T>(-*v);
}

s16 mb(int max, int lev) {
    return m_bonus(max, lev);
}

// Each case overwrites fields instead of adding to them, so values copied from the kind are lost
// there. Cases that ignore power come out the same for good and bad rolls.
void ring_specials(object_type* o, int lev, int power) {
    switch (o->sval) {
    case SV_RING_WOE:
        // Woe is cursed at any power. The signs are built into the formulas: to_a ends at -5..-15
        // and pval at -1..-6.
        o->ident |= IDENT_CURSED;
        o->to_a = static_cast<s16>(-(mb(10, lev) + 5));
        o->pval = -(mb(5, lev) + 1);
        break;
    case SV_RING_WEAKNESS:
    case SV_RING_STUPIDITY:
        o->ident |= IDENT_CURSED;
        o->pval = -(mb(5, lev) + 1);
        break;
    case SV_RING_PROTECTION:
        // The parts are 0..7, 0..10 and 6, so the ring gives 6..23, or -6..-23 when bad. Accuracy
        // and damage use the same formula.
        o->to_a = static_cast<s16>(rand_div_int(8) + mb(10, lev) + 6);
        negate_when_bad(o, power, &o->to_a);
        break;
    case SV_RING_ACID:
    case SV_RING_FLAMES:
    case SV_RING_ICE:
        // Power isn't consulted here: these rings get 6..20 even from a bad roll and are not
        // cursed by it.
        o->to_a = static_cast<s16>(rand_div_int(5) + mb(10, lev) + 6);
        break;
    case SV_RING_SEARCHING:
    case SV_RING_STR:
    case SV_RING_INT:
    case SV_RING_DEX:
    case SV_RING_CON:
        o->pval = mb(5, lev) + 1;
        negate_when_bad(o, power, &o->pval);
        break;
    case SV_RING_ACCURACY:
        o->to_h = static_cast<s16>(rand_div_int(8) + mb(10, lev) + 6);
        negate_when_bad(o, power, &o->to_h);
        break;
    case SV_RING_DAMAGE:
        o->to_d = static_cast<s16>(rand_div_int(8) + mb(10, lev) + 6);
        negate_when_bad(o, power, &o->to_d);
        break;
    case SV_RING_SLAYING:
        o->to_d = static_cast<s16>(rand_div_int(7) + mb(10, lev) + 1);
        o->to_h = static_cast<s16>(rand_div_int(7) + mb(10, lev) + 1);
        negate_when_bad(o, power, &o->to_d);
        // The call above has already set the curse, so only the sign of the second bonus is left
        // to flip.
        if (power < 0) o->to_h = static_cast<s16>(-o->to_h);
        break;
    case SV_RING_SPEED:
        // The base is 1..10. The loop then adds 1 for each successive roll below 50, with no upper
        // limit: a base of 4 followed by rolls of 12, 47 and 80 ends at 6.
        o->pval = rand_div_int(5) + mb(5, lev) + 1;
        while (rand_div_int(100) < 50)
            o->pval++;
        // A bad speed ring is cursed and slows, so it neither raises the level rating nor gets
        // reported.
        if (power < 0) {
            negate_when_bad(o, power, &o->pval);
        } else {
            level_rating = static_cast<s16>(level_rating + 25);
            report(o);
        }
        break;
    case SV_RING_LORDLY:
        // The body runs before the test, so there is at least one resistance, and each further one
        // has a chance of 1 in 4. The last argument is 19..38.
        do
            add_random_resistance(o, 0, rand_div_int(20) + 19);
        while (rand_div_int(4) == 0);
        o->to_a = static_cast<s16>(rand_div_int(5) + mb(10, lev) + 11);
        level_rating = static_cast<s16>(level_rating + 5);
        break;
    case SV_RING_ATTACKS:
        // m_bonus can return 0, which would leave a ring with no effect and nothing to negate; the
        // floor of 1 prevents that. The critical hit ring below does the same.
        o->pval = std::max<s32>(mb(3, lev), 1);
        negate_when_bad(o, power, &o->pval);
        break;
    case SV_RING_CRIT:
        o->pval = std::max<s32>(mb(10, lev), 1);
        negate_when_bad(o, power, &o->pval);
        break;
    default:
        break;
    }
}

// Works as ring_specials does: the sval picks the formula, and just some cases look at power.
void amulet_specials(object_type* o, int lev, int power) {
    switch (o->sval) {
    case SV_AMULET_DOOM:
        o->ident |= IDENT_CURSED;
        // The minus signs make both values -1..-10 whatever the power, so negate_when_bad must not
        // be added here.
        o->pval = -(rand_div_int(5) + mb(5, lev) + 1);
        o->to_a = static_cast<s16>(-(rand_div_int(5) + mb(5, lev) + 1));
        break;
    case SV_AMULET_SEARCHING:
        o->pval = rand_div_int(5) + mb(5, lev) + 1;
        negate_when_bad(o, power, &o->pval);
        break;
    case SV_AMULET_BRILLANCE:
    case SV_AMULET_CHARISMA:
    case SV_AMULET_INFRA:
    case SV_AMULET_WISDOM:
        o->pval = mb(5, lev) + 1;
        negate_when_bad(o, power, &o->pval);
        break;
    case SV_AMULET_THE_MAGI:
        o->pval = mb(3, lev) + 1;
        if (rand_div_int(3) == 0) o->art_flags3 |= TR3_SLOW_DIGEST;
        level_rating = static_cast<s16>(level_rating + 25);
        report(o);
        break;
    case SV_AMULET_NO_MAGIC:
    // No number is rolled for these two, so a bad power has nothing to negate and just sets the
    // curse.
    case SV_AMULET_NO_TELE:
        if (power < 0) o->ident |= IDENT_CURSED;
        break;
    case SV_AMULET_RESISTANCE:
        // The two rolls are independent: an amulet can get both, one or neither. Neither happens
        // in 2/3 * 4/5 = 8 of 15 cases.
        if (rand_div_int(3) == 0) add_random_resistance(o, 0, rand_div_int(34) + 5);
        if (rand_div_int(5) == 0) o->art_flags2 |= TR2_RES_POIS;
        break;
    case SV_AMULET_SERPENT:
        o->pval = mb(5, lev) + 1;
        o->to_a = static_cast<s16>(mb(6, lev) + 1);
        negate_when_bad(o, power, &o->pval);
        break;
    case SV_AMULET_TRICKERY:
    case SV_AMULET_DEVOTION:
        o->pval = mb(3, lev) + 1;
        report(o);
        break;
    case SV_AMULET_WEAPONMASTERY:
        o->pval = mb(2, lev) + 1;
        o->to_a = static_cast<s16>(mb(4, lev) + 1);
        o->to_h = static_cast<s16>(mb(5, lev) + 1);
        o->to_d = static_cast<s16>(mb(5, lev) + 1);
        report(o);
        break;
    default:
        break;
    }
}

void stick_spell(object_type* o) {
    const object_kind* k = object_kind_of(o);
    // A pval of -1 marks a stick whose spell is already settled. If the kind carries the mark too,
    // the spell is taken from the kind; if just the object does, its own pval2 is kept. Any other
    // pval gets a random spell.
    if (o->pval == -1) {
        if (k->pval == -1) o->pval2 = static_cast<s16>(k->pval2);
    } else {
        s32 spell = lua_get_random_stick(o->tval, dun_level);
        // The script answers -1 when it has no spell to give, so a named one is looked up instead
        // and the stick isn't left with that -1.
        if (spell == -1) spell = lua_find_spell(o->tval == TV_WAND ? "Manathrust" : "Globe of Light");
        o->pval2 = static_cast<s16>(spell);
    }
    s32 max = lua_get_stick_max_level(o->tval, dun_level, o->pval2);
    s32 base = lua_get_stick_base_level(o->tval, dun_level, o->pval2);
    // The maximum level goes in the high 16 bits and the base level in the low ones: 20 and 3 give
    // 20 * 65536 + 3 = 1310723. The mask keeps a negative base from spilling into the high half.
    o->pval3 = static_cast<s32>((u32(max) << 16) + (u32(base) & 0xFFFF));
    // Charges come last, once the spell and its levels are on the object.
    set_stick_charges(o);
}

void egg_race(object_type* o) {
    int r = 0;
    bool found = false;
    // The limit of 1000 tries keeps this from running forever at a depth where no race lays eggs.
    // Race 0, the empty record, is never accepted.
    for (int i = 0; i < 1000 && !found; i++) {
        r = get_mon_num(dun_level);
        found = r > 0 && (race_at(r)->flags9 & RF9_HAS_EGG);
    }
    if (!found) r = race_or_none(RACE_DEFAULT_EGG);
    o->pval2 = static_cast<s16>(r);
    s32 w = race_at(r)->weight;
    // For a race weight of 500 the draw is 0..499, which divided by 100 adds 0..4, so the egg
    // weighs 501..505. The next line gives it a pval of 1501..2000.
    o->weight = w + rand_div_int(w) / 100 + 1;
    o->pval = 3 * w + rand_div_int(w) + 1;
}

} // namespace

void apply_magic_weapon(object_type* o_ptr, int lev, int power) {
    // Trap kits can gain an ego but are barred from becoming random artifacts.
    artifact_or_ego(o_ptr, power, 30, o_ptr->tval != TV_TRAPKIT);
    // h1 and d1 are 1..10, h2 and d2 are 0..10. All four are rolled even when power is 0; moving
    // them into the branches would change the sequence of random draws.
    s32 h1 = rand_div_int(5) + m_bonus(5, lev) + 1;
    s32 d1 = rand_div_int(5) + m_bonus(5, lev) + 1;
    s32 h2 = m_bonus(10, lev);
    s32 d2 = m_bonus(10, lev);
    if (power > 0) {
        // The second roll counts just for great objects: with h1 = 4 and h2 = 7, power 1 adds 4
        // and power 2 adds 11. The bonus goes on top of what the kind or ego gave.
        o_ptr->to_h = static_cast<s16>(o_ptr->to_h + h1 + (power > 1 ? h2 : 0));
        o_ptr->to_d = static_cast<s16>(o_ptr->to_d + d1 + (power > 1 ? d2 : 0));
    } else if (power < 0) {
        o_ptr->to_h = static_cast<s16>(o_ptr->to_h - h1 - (power < -1 ? h2 : 0));
        o_ptr->to_d = static_cast<s16>(o_ptr->to_d - d1 - (power < -1 ? d2 : 0));
        // The sum decides, not each value: a weapon left with +6 to hit and -5 to damage is not
        // cursed.
        if (o_ptr->to_h + o_ptr->to_d < 0) o_ptr->ident |= IDENT_CURSED;
    }
    if (script_takes_over(o_ptr, lev, power)) return;
    weapon_specials(o_ptr, power);
}

void apply_magic_armour(object_type* o_ptr, int lev, int power) {
    artifact_or_ego(o_ptr, power, 20, true);
    s32 a1 = rand_div_int(5) + m_bonus(5, lev) + 1;
    s32 a2 = m_bonus(10, lev);
    if (power > 0) {
        o_ptr->to_a = static_cast<s16>(o_ptr->to_a + a1 + (power > 1 ? a2 : 0));
    } else if (power < 0) {
        o_ptr->to_a = static_cast<s16>(o_ptr->to_a - a1 - (power < -1 ? a2 : 0));
        // Armour whose kind or ego brought a high enough to_a can stay at 0 or above after a bad
        // roll, and then escapes the curse.
        if (o_ptr->to_a < 0) o_ptr->ident |= IDENT_CURSED;
    }
    if (script_takes_over(o_ptr, lev, power)) return;
    armour_specials(o_ptr, lev);
}

void apply_magic_jewel(object_type* o_ptr, int lev, int power) {
    artifact_or_ego(o_ptr, power, 20, true);
    if (script_takes_over(o_ptr, lev, power)) return;
    // Whatever isn't a ring is handled as an amulet, so callers must pass just these two.
    if (o_ptr->tval == TV_RING)
        ring_specials(o_ptr, lev, power);
    else
        amulet_specials(o_ptr, lev, power);
}

void apply_magic_other(object_type* o_ptr, int lev, int power) {
    // Of the categories handled here, just lights may turn into random artifacts.
    artifact_or_ego(o_ptr, power, 20, o_ptr->tval == TV_LITE);
    if (script_takes_over(o_ptr, lev, power)) return;
    const object_kind* k = object_kind_of(o_ptr);
    switch (o_ptr->tval) {
    case TV_BOOK:
        if (o_ptr->sval == 255) {
            // The spell comes from the magic skill in 75 of 100 cases, else from spirituality.
            // When the script finds none, pval becomes 0 instead of -1.
            s32 spell = lua_get_random_spell(rand_div_int(100) < 75 ? SKILL_MAGIC : SKILL_SPIRITUALITY, lev);
            o_ptr->pval = spell == -1 ? 0 : spell;
        }
        break;
    case TV_LITE:
        // The test for a positive pval2 keeps the draw's range valid. A fuelled light starts with
        // 1 up to that many turns.
        if ((object_flag_word(o_ptr, 3) & TR4_FUEL_LITE) && k->pval2 > 0)
            o_ptr->timeout = static_cast<s16>(rand_div_int(k->pval2) + 1);
        break;
    case TV_CORPSE: {
        // The race is drawn for dun_level, not for lev. A unique is swapped for a fixed race, so
        // no unique's own corpse comes from here.
        int r = get_mon_num(dun_level);
        o_ptr->pval2 =
            static_cast<s16>((race_at(r)->flags1 & RF1_UNIQUE) ? race_or_none(RACE_UNIQUE_CORPSE) : r);
        o_ptr->pval3 = 0;
        break;
    }
    case TV_EGG:
        egg_race(o_ptr);
        break;
    case TV_HYPNOS: {
        int r = get_mon_num(dun_level);
        o_ptr->pval = (race_at(r)->flags1 & RF1_NEVER_MOVE) ? race_or_none(RACE_UNMOVING_HYPNOS) : r;
        // The race is looked up again through pval because the line above may have replaced it;
        // hit points and level must belong to the race stored.
        const monster_race* race = race_at(o_ptr->pval);
        o_ptr->pval3 = maxroll(race->hdice, race->hside);
        o_ptr->exp = 0;
        o_ptr->elevel = race->level;
        break;
    }
    case TV_WAND:
    case TV_STAFF:
        stick_spell(o_ptr);
        break;
    case TV_CHEST:
        if (k->level > 0) place_chest_trap(o_ptr);
        // pval is read after the trap step, so the order matters. The result is 0, 2, 4 or 6: sval
        // 7 gives 3 * 2 = 6.
        if (o_ptr->pval) o_ptr->pval2 = static_cast<s16>((o_ptr->sval % 4) * 2);
        break;
    case TV_ROD_MAIN:
        if (o_ptr->sval == 3) {
            level_rating = static_cast<s16>(level_rating + 25);
            report(o_ptr);
        }
        break;
    case TV_POTION2:
        if (o_ptr->sval == SV_POTION2_MIMIC)
            o_ptr->pval2 = static_cast<s16>(lua_find_random_mimic_shape(lev, false));
        break;
    case TV_INSTRUMENT:
        if (o_ptr->sval == SV_HORN && has_ego(o_ptr, EGO_HORN)) {
            static const s16 horns[4] = {1, 5, 4, 3};
            o_ptr->pval2 = horns[rand_div_int(4)];
        }
        break;
    default:
        break;
    }
}

void clear_trapkit_bonus(object_type* o_ptr) {
    // Must run after apply_magic_weapon, which adds to both fields. The to_a bonus from
    // weapon_specials is kept.
    if (o_ptr->tval != TV_TRAPKIT) return;
    if (o_ptr->sval == SV_TRAPKIT_POTION || o_ptr->sval == SV_TRAPKIT_SCROLL ||
        o_ptr->sval == SV_TRAPKIT_DEVICE)
        o_ptr->to_h = o_ptr->to_d = 0;
}
