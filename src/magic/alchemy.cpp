// Turning an item of the pack or the floor into gold.
#include "magic/alchemy.h"

#include "foundation/command_reader.h"
#include "foundation/format.h"
#include "foundation/messages.h"
#include "foundation/prompts.h"
#include "gamedata/options.h"
#include "objects/item_commands.h"
#include "objects/item_prompt.h"
#include "objects/object_desc.h"
#include "objects/object_list.h"
#include "objects/object_record.h"
#include "objects/object_value.h"
#include "player/pending_work.h"
#include "player/player_type.h"

namespace {

// The name of amount items of the stack, with article.
void amount_name(char* buf, object_type* o, int amount) {
    // The stack's count is swapped only while the description is built and then put back, so the
    // name can read as 3 of 10 while the stack itself still holds 10.
    byte number = o->number;
    o->number = byte(amount);
    object_desc_buf(buf, o, 1, 3);
    o->number = number;
}

// The artifact survives the attempt. What the player gains is a feeling about it: terrible when it
// is cursed, special otherwise, with IDENT_SENSE set to match.
void refuse_artifact(object_type* o, const char* name) {
    msg_printf("You fail to turn %s to gold!", name);
    o->sense = (o->ident & IDENT_CURSED) ? SENSE_TERRIBLE : SENSE_SPECIAL;
    o->ident |= IDENT_SENSE;
    player->notice |= PN_COMBINE;
    player->window |= PW_INVEN | PW_EQUIP;
}

void pay_gold(const object_type* o, int amount, const char* name) {
    s32 value = object_value_real(o);
    // A worthless item pays nothing, yet the caller still uses it up.
    if (value <= 0) {
        msg_printf("You turn %s to fool's gold.", name);
        return;
    }
    // The division comes before the multiplication, so the remainder is lost on each item: three
    // items worth 100 give 33 * 3 = 99 coins, and an item worth 2 gives none.
    s64 gold = value / 3;
    if (amount > 1) gold *= amount;
    msg_printf("You turn %s to %ld coins worth of gold.", name, long(gold));
    // The sum is made in 64 bits and capped at 2147483647, because the purse is a signed 32-bit
    // number that would otherwise wrap.
    s64 au = player->au + gold;
    player->au = s32(au > 0x7FFFFFFF ? 0x7FFFFFFF : au);
    player->redraw |= PR_GOLD;
    player->window |= PW_PLAYER;
}

} // namespace

bool alchemy() {
    // A count given with the command also answers the question.
    bool force = command_count > 0;
    int item;
    if (!get_item_aux(&item, "Turn which item to gold? ", "You have nothing to turn to gold.",
                      USE_INVEN | USE_FLOOR))
        return false;
    object_type* o = get_object(item);
    if (!o || !o->k_idx) return false;
    int amount = 1;
    if (o->number > 1) {
        amount = get_quantity(nullptr, o->number);
        if (amount <= 0) return false;
    }
    char name[OBJECT_NAME_SIZE];
    amount_name(name, o, amount);
    // Without a count, the question is skipped only when auto_destroy is on and object_value puts
    // the item below 1.
    if (!force && !(auto_destroy && object_value(o) < 1)) {
        char question[160];
        format_into(question, sizeof question, "Really turn %s to gold? ", name);
        if (!get_check(question)) return false;
    }
    // The artifact test comes after the question, so a player who declines learns nothing from the
    // refusal.
    if (object_is_artifact(o)) {
        refuse_artifact(o, name);
        return false;
    }
    // Payment comes first because it reads the value from the stack that use_up then reduces.
    pay_gold(o, amount, name);
    use_up(item, amount, true);
    return true;
}
