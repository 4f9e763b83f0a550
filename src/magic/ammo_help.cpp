// Branding ammunition and calling for help.
#include "magic/ammo_help.h"

#include "cave/level_state.h"
#include "foundation/inkey.h"
#include "foundation/messages.h"
#include "foundation/random.h"
#include "game/game_state.h"
#include "gamedata/object_info.h"
#include "gamedata/options.h"
#include "magic/item_magic.h"
#include "monsters/monster_summon.h"
#include "objects/object_flags.h"
#include "objects/object_magic.h"
#include "objects/object_record.h"
#include "player/player_type.h"

namespace {

constexpr int ego_fiery = 122;
constexpr int ego_frosty = 123;

// Plain means neither artifact nor ego nor cursed, so branding cannot replace an ego the stack
// already has. A k_idx of 0 marks an empty slot.
bool plain_ammo(const object_type& o, bool bolts_only) {
    if (!o.k_idx) return false;
    const bool ammo =
        bolts_only ? o.tval == TV_BOLT : o.tval == TV_SHOT || o.tval == TV_ARROW || o.tval == TV_BOLT;
    return ammo && !object_is_artifact(&o) && !o.name2 && !(o.ident & IDENT_CURSED);
}

// The lowest matching slot wins and the player is not asked; null means the pack holds no such
// stack.
object_type* first_plain_ammo(bool bolts_only) {
    for (int i = 0; i < INVEN_PACK; i++)
        if (plain_ammo(player->inventory_real[i], bolts_only)) return &player->inventory_real[i];
    return nullptr;
}

const char* ammo_word(int tval) {
    return tval == TV_BOLT ? "bolts" : tval == TV_ARROW ? "arrows" : "shots";
}

} // namespace

void brand_ammo(int kind, bool bolts_only) {
    object_type* o = first_plain_ammo(bolts_only);
    // An empty search and a lost roll, which is one in two, end in the same message. The roll is
    // made only when there is ammunition, and a failure leaves the stack untouched.
    if (!o || rand_div_int(100) >= 50) {
        if (flush_failure) flush();
        msg_print("The enchantment failed.");
        return;
    }
    // Kind 1 pins the draw to 0 and kind 2 to 99, so both fall on a fixed side of the threshold of
    // 50. A random draw gives fire for 0 to 49 and frost for 50 to 99. The message below tests the
    // same threshold and must change along with it.
    const int a = kind == 1 ? 0 : kind == 2 ? 99 : rand_div_int(100);
    const int ego = a >= 50 ? ego_frosty : ego_fiery;
    // A module without the brand's ego has nothing to cover the ammunition with.
    if (ego >= max_e_idx) {
        msg_print("The enchantment failed.");
        return;
    }
    msg_printf("Your %s are covered in a %s aura!", ammo_word(o->tval), a >= 50 ? "frosty" : "fiery");
    o->name2 = s16(ego);
    apply_magic(o, dun_level, false, false, false);
    o->discount = 100;
    // The enchanting strength is 4, 5 or 6, applied to both to-hit and to-dam.
    enchant(o, 4 + rand_div_int(3), ENCHANT_TO_HIT | ENCHANT_TO_DAM);
}

void summon_help(int type) {
    // The energy is charged before anything is tried, so a call in the arena or one that nobody
    // answers costs the turn as well.
    energy_use = 100;
    if (player->inside_arena) {
        msg_print("This place seems devoid of life.");
        msg_print(nullptr);
        return;
    }
    // The level asked for is one to five deeper than the current one: at level 10 it lies between
    // 11 and 15.
    if (summon_specific_friendly(player->py, player->px, dun_level + 1 + rand_div_int(5), type, true))
        msg_print("You summon some help.");
    else
        msg_print("You called, but no help came.");
}
