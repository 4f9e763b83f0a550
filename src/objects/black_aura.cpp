// The black aura that blasts the worn body armour or the wielded weapon.
#include "objects/black_aura.h"

#include "foundation/messages.h"
#include "foundation/random.h"
#include "gamedata/object_info.h"
#include "objects/object_desc.h"
#include "objects/object_flags.h"
#include "player/pending_work.h"
#include "player/player_type.h"

namespace {

// Index in the ego table; blast() checks it against max_e_idx before storing it.
constexpr int EGO_SHATTERED_WEAPON = 126;
constexpr int EGO_BLASTED_ARMOUR = 127;

// Any one of four marks makes an artifact: a name of its own, the random artifact kind, an
// artifact number, or a kind flagged as one. The roll comes after the &&, so an ordinary object
// never resists, while an artifact does about half the time.
bool aura_resisted(const object_type* o) {
    bool artifact =
        o->art_name || o->tval == TV_RANDART || o->name1 || (k_info[o->k_idx].flags3 & TR3_NORM_ART);
    return artifact && rand_div_int(100) < 50;
}

// Two rolls of 1 to 5 are added and negated, so the result runs from -2 to -10 and gathers around
// -6.
s16 blasted_bonus() {
    return static_cast<s16>(-(rand_div_int(5) + 1) - (rand_div_int(5) + 1));
}

// The blast leaves a plain cursed object of the module's blasted ego, or of none when the module
// lacks it.
void blast(object_type* o, int ego, bool weapon) {
    o->name1 = 0;
    o->name2 = static_cast<s16>(ego < max_e_idx ? ego : 0);
    if (weapon) {
        o->to_h = blasted_bonus();
        o->to_d = blasted_bonus();
        o->to_a = 0;
    } else {
        o->to_a = blasted_bonus();
        o->to_h = o->to_d = 0;
    }
    o->ac = 0;
    o->dd = o->ds = 0;
    o->art_flags1 = o->art_flags2 = o->art_flags3 = o->art_flags4 = 0;
    o->ident |= IDENT_CURSED;
}

// Changes the object in its inventory slot directly. The false for an empty slot is handed
// straight back by curse_armour() and curse_weapon().
bool black_aura(int slot, bool weapon) {
    object_type* o = &player->inventory_real[slot];
    if (!o->k_idx) return false;
    char name[OBJECT_NAME_SIZE];
    // The name is taken before blast() wipes the bonuses and ego, so the message names the object
    // as the player knew it.
    object_desc_buf(name, o, 0, 3);
    if (aura_resisted(o)) {
        msg_printf(
            weapon ? "A terrible black aura tries to surround your weapon, but your %s resists the effects!"
                   : "A terrible black aura tries to surround your armour, but your %s resists the effects!",
            name);
        return true;
    }
    msg_printf("A terrible black aura blasts your %s!", name);
    blast(o, weapon ? EGO_SHATTERED_WEAPON : EGO_BLASTED_ARMOUR, weapon);
    // The object's numbers have just changed under the player, so the bonuses and mana derived
    // from them are marked for recalculation and the windows for redrawing.
    player->update |= PU_BONUS | PU_MANA;
    player->window |= PW_INVEN | PW_EQUIP | PW_PLAYER;
    return true;
}

} // namespace

bool curse_armour() {
    return black_aura(INVEN_BODY, false);
}

bool curse_weapon() {
    return black_aura(INVEN_WIELD, true);
}
