// The curses monsters lay on the player's equipment.
#include "monsters/monster_curses.h"

#include <cstring>

#include "foundation/messages.h"
#include "foundation/quarks.h"
#include "foundation/random.h"
#include "objects/object_desc.h"
#include "objects/object_flags.h"
#include "player/player_type.h"

namespace {

// The weapon slots, the bow, the rings and the neck slots: the light and the armour are never chosen.
const int curse_slot_count = 12;

bool resists_cursing(object_type* o, u32 f3, int chance) {
    if (!(f3 & TR3_BLESSED) || rand_div_int(888) + 1 <= chance) return false;
    char name[OBJECT_NAME_SIZE];
    object_desc_buf(name, o, 0, 0);
    msg_printf("Your %s resist%s cursing!", name, o->number > 1 ? "" : "s");
    return true;
}

// The curse itself; whether it made anything new of the item.
bool lay_curse(object_type* o, u32 f3, int heavy_chance, bool strong) {
    bool changed;
    if (rand_div_int(100) + 1 <= heavy_chance && (o->name1 || o->name2 || o->art_name)) {
        changed = !(f3 & TR3_HEAVY_CURSE);
        o->art_flags3 |= TR3_HEAVY_CURSE | TR3_CURSED;
    } else {
        changed = !(o->ident & IDENT_CURSED);
        o->art_flags3 |= TR3_CURSED;
    }
    if (strong) o->art_flags4 |= TR4_DG_CURSE;
    o->ident |= IDENT_CURSED;
    return changed;
}

void curse_equipment(int chance, int heavy_chance, bool strong) {
    object_type* o = &player->inventory_real[INVEN_WIELD + rand_div_int(curse_slot_count)];
    if (rand_div_int(100) + 1 > chance) return;
    if (!o->k_idx) return;
    u32 f3 = object_flag_word(o, 2);
    if (resists_cursing(o, f3, chance)) return;
    if (!lay_curse(o, f3, heavy_chance, strong)) return;
    msg_print("There is a malignant black aura surrounding you...");
    const char* note = o->note ? quark_str(o->note) : nullptr;
    if (note && !std::strcmp(note, "uncursed")) o->note = 0;
}

} // namespace

void curse_random_equipment(int chance, int heavy_chance) {
    curse_equipment(chance, heavy_chance, false);
}

void curse_random_equipment_dg(int chance, int heavy_chance) {
    curse_equipment(chance, heavy_chance, true);
}
