// Blessing a chosen weapon: its curse lifted unless too strong, then blessed, or resisted by an artifact.
#include "magic/item_curses.h"

#include "foundation/messages.h"
#include "foundation/random.h"
#include "magic/item_magic.h"
#include "objects/inventory_lists.h"
#include "objects/item_prompt.h"
#include "objects/object_desc.h"
#include "objects/object_flags.h"
#include "objects/object_list.h"
#include "objects/object_record.h"
#include "player/pending_work.h"
#include "player/player_type.h"

namespace {

// The curse is lifted; false when it is too strong and the blessing stops.
bool bless_lift_curse(object_type* o, u32 f3, const char* your, const char* name) {
    // An uncursed weapon has nothing to lift, so the blessing goes straight on.
    if (!(o->ident & IDENT_CURSED)) return true;
    // A permanent curse always stops the blessing. A heavy one stops it on a roll of 1 to 32 out
    // of 100, so it is lifted 68 times in 100.
    if (((f3 & TR3_HEAVY_CURSE) && rand_div_int(100) + 1 < 33) || (f3 & TR3_PERMA_CURSE)) {
        msg_printf("The black aura on %s %s disrupts the blessing!", your, name);
        return false;
    }
    msg_printf("A malignant aura leaves %s %s.", your, name);
    // Only the curse mark is cleared here; the bonuses keep their values.
    o->ident &= ~IDENT_CURSED;
    o->ident |= IDENT_SENSE;
    o->sense = SENSE_UNCURSED;
    player->update |= PU_BONUS;
    player->window |= PW_EQUIP;
    return true;
}

// An artifact's bonuses wear down instead; true when any did.
bool bless_disenchant(object_type* o) {
    bool lost = false;
    // Each positive bonus loses one point, and one still above 5 has a 33 in 100 chance of losing
    // another. So +10 becomes +9 or +8, +6 becomes +5 with no second roll, and zero or negative
    // bonuses stay.
    for (s16* bonus : {&o->to_h, &o->to_d, &o->to_a}) {
        if (*bonus > 0) {
            (*bonus)--;
            // Setting this in the first step is enough, because a bonus that reaches the second
            // loss was positive and has already dropped once.
            lost = true;
        }
        if (*bonus > 5 && rand_div_int(100) < 33) (*bonus)--;
    }
    return lost;
}

} // namespace

void bless_chosen_weapon() {
    item_tester_hook = item_tester_weapon;
    int item;
    if (!get_item_aux(&item, "Bless which weapon? ", "You have weapon to bless.",
                      USE_EQUIP | USE_INVEN | USE_FLOOR))
        return;
    object_type* o = get_object(item);
    if (!o) return;
    char name[OBJECT_NAME_SIZE];
    object_desc_buf(name, o, 0, 0);
    u32 f3 = object_flag_word(o, 2);
    // Item numbers below zero stand for the floor, which decides between "your" and "the" in the
    // messages.
    bool carried = item >= 0;
    const char* was = o->number > 1 ? "were" : "was";
    // The curse is dealt with before the blessed test, so a weapon that is both cursed and blessed
    // can still lose its curse.
    if (!bless_lift_curse(o, f3, carried ? "your" : "the", name)) return;
    const char* your = carried ? "Your" : "The";
    if (f3 & TR3_BLESSED) {
        msg_printf("%s %s %s blessed already.", your, name, was);
        return;
    }
    // An artifact, random or fixed, resists two times in three; on the third it is blessed like
    // any other weapon.
    if ((o->art_name || o->name1) && rand_div_int(3) != 0) {
        msg_print("The artifact resists your blessing!");
        if (bless_disenchant(o)) {
            msg_print("There is a static feeling in the air...");
            msg_printf("%s %s %s disenchanted!", your, name, was);
        }
    } else {
        msg_printf("%s %s shine%s!", your, name, o->number > 1 ? "" : "s");
        // The flag goes into the object's own flags, so it marks this stack and not its kind.
        o->art_flags3 |= TR3_BLESSED;
    }
    // A resisted blessing comes through here too, since worn-down bonuses also change the player's
    // figures.
    player->update |= PU_BONUS;
    player->window |= PW_EQUIP | PW_PLAYER;
}
