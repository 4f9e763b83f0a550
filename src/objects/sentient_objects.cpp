// Sentient objects.
#include "objects/sentient_objects.h"

#include "foundation/messages.h"
#include "foundation/random.h"
#include "objects/object_desc.h"
#include "objects/object_flags.h"

// Grows weapons level by level: one level adds to-hit and damage, points for buying realms, or a
// new power. The state lives in the object: pval2 holds unspent points, pval3 one bit per realm,
// and the art_flags words and art_esp the powers gained. object_gain_level rolls the kind of
// growth and calls object_gain_realm and object_gain_power, which draw from this table. A row's
// index is its bit in pval3, so inserting or reordering rows changes which realms existing objects
// have.
const sentient_realm sentient_realms[SENTIENT_REALMS] = {
    {"Fire", 1, TR1_SLAY_UNDEAD | TR1_BRAND_FIRE, TR2_RES_FIRE, TR3_SH_FIRE | TR3_LITE1 | TR3_IGNORE_FIRE, 0,
     0},
    {"Cold", 1, TR1_SLAY_DEMON | TR1_SLAY_DRAGON | TR1_BRAND_COLD, TR2_INVIS | TR2_RES_COLD,
     TR3_SLOW_DIGEST | TR3_IGNORE_COLD, 0, 0},
    {"Acid", 3, TR1_TUNNEL | TR1_SLAY_ANIMAL | TR1_IMPACT | TR1_BRAND_ACID, TR2_RES_ACID, TR3_IGNORE_ACID, 0,
     0},
    {"Lightning", 1, TR1_SLAY_EVIL | TR1_BRAND_ELEC, TR2_RES_ELEC,
     TR3_SH_ELEC | TR3_IGNORE_ELEC | TR3_TELEPORT, 0, 0},
    {"Poison", 2, TR1_CHR | TR1_VAMPIRIC | TR1_SLAY_ANIMAL | TR1_BRAND_POIS, TR2_SUST_CHR | TR2_RES_POIS,
     TR3_DRAIN_EXP, 0, ESP_TROLL | ESP_GIANT},
    {"Air", 5, TR1_WIS | TR1_STEALTH | TR1_INFRA | TR1_SPEED,
     TR2_SUST_WIS | TR2_RES_LITE | TR2_RES_DARK | TR2_RES_BLIND, TR3_FEATHER | TR3_SEE_INVIS | TR3_BLESSED, 0,
     ESP_GOOD},
    {"Earth", 5, TR1_STR | TR1_CON | TR1_TUNNEL | TR1_BLOWS | TR1_SLAY_TROLL | TR1_SLAY_GIANT | TR1_IMPACT,
     TR2_SUST_STR | TR2_SUST_CON | TR2_FREE_ACT | TR2_RES_FEAR | TR2_RES_SHARDS, TR3_REGEN, 0,
     ESP_TROLL | ESP_GIANT},
    {"Mind", 7, TR1_INT | TR1_SEARCH, TR2_SUST_INT | TR2_RES_FEAR | TR2_RES_CONF, 0, 0,
     ESP_ORC | ESP_TROLL | ESP_GIANT | ESP_DEMON | ESP_ANIMAL | ESP_UNIQUE | ESP_SPIDER},
    {"Shield", 7, TR1_DEX,
     TR2_SUST_DEX | TR2_INVIS | TR2_REFLECT | TR2_HOLD_LIFE | TR2_RES_SOUND | TR2_RES_NEXUS, TR3_REGEN, 0, 0},
    {"Chaos", 7, TR1_CHAOTIC | TR1_IMPACT, TR2_RES_CHAOS | TR2_RES_DISEN, TR3_REGEN, 0, ESP_ALL},
    {"Magic", 10, TR1_MANA | TR1_SPELL, TR2_RES_CHAOS | TR2_RES_DISEN, TR3_WRAITH,
     TR4_PRECOGNITION | TR4_FLY | TR4_CLONE, 0},
    {"Antimagic", 10, TR1_SPEED | TR1_BLOWS | TR1_CHAOTIC | TR1_VAMPIRIC,
     TR2_LIFE | TR2_REFLECT | TR2_FREE_ACT | TR2_HOLD_LIFE, TR3_NO_TELE | TR3_NO_MAGIC | TR3_SEE_INVIS,
     TR4_ANTIMAGIC_20 | TR4_ANTIMAGIC_10, 0},
};

namespace {

bool grows(const object_type* o) {
    switch (o->tval) {
    case TV_MSTAFF:
    case TV_HAFTED:
    case TV_POLEARM:
    case TV_SWORD:
    case TV_AXE:
        return true;
    default:
        return false;
    }
}

bool has_realm(const object_type* o, int r) {
    return (static_cast<u32>(o->pval3) >> r) & 1u;
}

u32 realm_mask(int r, int w) {
    const sentient_realm& realm = sentient_realms[r];
    switch (w) {
    case 0:
        return realm.flags1;
    case 1:
        return realm.flags2;
    case 2:
        return realm.flags3;
    case 3:
        return realm.flags4;
    default:
        return realm.esp;
    }
}

// The numbering must match realm_mask: object_gain_power draws a bit from mask w there and stores
// it in word w here.
u32* own_word(object_type* o, int w) {
    switch (w) {
    case 0:
        return &o->art_flags1;
    case 1:
        return &o->art_flags2;
    case 2:
        return &o->art_flags3;
    case 3:
        return &o->art_flags4;
    default:
        return &o->art_esp;
    }
}

void say(const object_type* o, const char* fmt, const char* realm) {
    char name[OBJECT_NAME_SIZE];
    object_desc_buf(name, const_cast<object_type*>(o), 0, 0);
    msg_printf(fmt, name, realm);
}

} // namespace

// Draws bit positions until one is in the realm's mask and missing from the object's full flags,
// so each missing bit is equally likely. With a single one missing, a draw hits 1 time in 32.
u32 realm_random_power(const object_type* o_ptr, int r, int w) {
    if (r < 0 || r >= SENTIENT_REALMS) return 0;
    u32 mask = realm_mask(r, w);
    if (!mask) return 0;
    // Word 4 is the telepathy word, the sixth of the full flags.
    u32 have = object_flag_word(o_ptr, w == 4 ? 5 : w);
    for (int draw = 0; draw < 1000; draw++) {
        u32 bit = 1u << rand_div_int(32);
        // A hit on draw 998 or 999 still gives 0, so callers must expect 0 even when a power is
        // left.
        if ((mask & bit) && !(have & bit)) return draw < 998 ? bit : 0;
    }
    return 0;
}

// Draws realms until one is both new and affordable; if there is none, nothing changes. With 4
// points, buying Acid (row 2, cost 3) leaves 1 point and sets bit 2 of pval3.
void object_gain_realm(object_type* o_ptr, bool silent) {
    for (int draw = 0; draw < 1000; draw++) {
        int r = rand_div_int(SENTIENT_REALMS);
        if (has_realm(o_ptr, r) || o_ptr->pval2 < sentient_realms[r].cost) continue;
        if (draw >= 998) return;
        o_ptr->pval2 = static_cast<s16>(o_ptr->pval2 - sentient_realms[r].cost);
        o_ptr->pval3 = static_cast<s32>(static_cast<u32>(o_ptr->pval3) | (1u << r));
        if (!silent) say(o_ptr, "%s gains access to the %s realm.", sentient_realms[r].name);
        return;
    }
}

void object_gain_power(object_type* o_ptr, bool silent) {
    // With no realm bit set, none of the 20000 rounds below could succeed.
    if (!(static_cast<u32>(o_ptr->pval3) & ((1u << SENTIENT_REALMS) - 1))) return;
    for (int round = 0; round < 20000; round++) {
        // Word and realm are both redrawn after a miss, because many pairs have an empty mask or
        // nothing left to give.
        int w = rand_div_int(5);
        int r = rand_div_int(SENTIENT_REALMS);
        if (!has_realm(o_ptr, r)) continue;
        u32 power = realm_random_power(o_ptr, r, w);
        if (!power) continue;
        if (round >= 19998) return;
        *own_word(o_ptr, w) |= power;
        if (!silent) say(o_ptr, "%s gains a new power from the %s realm.", sentient_realms[r].name);
        return;
    }
}

void object_gain_level(object_type* o_ptr) {
    if (!grows(o_ptr)) return;
    int r = rand_div_int(100);
    if (r < 33) {
        o_ptr->to_h = static_cast<s16>(o_ptr->to_h + rand_div_int(2) + 1);
        o_ptr->to_d = static_cast<s16>(o_ptr->to_d + 1);
    } else if (r < 66) {
        o_ptr->to_h = static_cast<s16>(o_ptr->to_h + 1);
        o_ptr->pval2 = static_cast<s16>(o_ptr->pval2 + 1);
        if (rand_div_int(100) < 40) object_gain_realm(o_ptr, false);
    } else {
        // The realm comes first because object_gain_power does nothing without one; the purchase
        // can fail for lack of points.
        if (!(static_cast<u32>(o_ptr->pval3) & ((1u << SENTIENT_REALMS) - 1)))
            object_gain_realm(o_ptr, false);
        object_gain_power(o_ptr, false);
        if (o_ptr->pval == 0) {
            o_ptr->pval = 1;
        } else {
            // The chance of a further step shrinks as pval rises: 18% at 1, 16% at 2, none from 10
            // on. The loop can pass 5, hence the cap after it.
            while (rand_div_int(100) < 20 - 2 * o_ptr->pval)
                o_ptr->pval++;
        }
        if (o_ptr->pval > 5) o_ptr->pval = 5;
    }
}
