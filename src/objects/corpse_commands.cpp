// Hacking meat off a corpse, and curing meat by soaking it in a potion.
#include <algorithm>

#include "foundation/command_reader.h"
#include "foundation/messages.h"
#include "foundation/prompts.h"
#include "foundation/random.h"
#include "game/game_state.h"
#include "gamedata/monster_info.h"
#include "gamedata/object_info.h"
#include "objects/consumable_svals.h"
#include "objects/food.h"
#include "objects/item_commands.h"
#include "objects/item_prompt.h"
#include "objects/item_use.h"
#include "objects/object_flags.h"
#include "objects/object_list.h"
#include "objects/object_record.h"
#include "player/player_type.h"

namespace {

// The meat a cut can take: the bone stays, so a half-eaten corpse never gives more than it has left.
s32 meat_to_cut(const object_type* o) {
    // For a head of a race weighing 3000, the bone is 20 and the meat 100 + 10 - 20 = 90. If that
    // head now weighs only 50, the cut is limited to 50 - 20 = 30.
    s32 w = r_info[o->pval2].weight, bone, meat;
    if (o->sval == SV_CORPSE_CORPSE) {
        bone = corpse_bone_weight(o->pval2);
        meat = w / 10 + w - bone;
    } else {
        bone = w / 150;
        meat = w / 30 + w / 300 - bone;
    }
    if (bone >= o->weight) return 0;
    return std::min(meat, o->weight - bone);
}

// Each piece takes 10 units of weight, so a cut of 37 gives 3 pieces. The caller passes 10 to 100,
// which keeps the count between 1 and 10.
void give_meat(int r_idx, s32 meat) {
    object_type piece;
    if (!item_use_prepare(&piece, TV_CORPSE, SV_CORPSE_MEAT)) return;
    piece.number = static_cast<byte>(meat / 10);
    piece.pval2 = r_idx;
    piece.pval = 1000 + rand_div_int(1000);
    item_use_give(&piece, true);
}

struct cure_row {
    int sval;
    const char* message; // told when the potion is known
    // Curing time one potion adds, shared among all the pieces in the stack.
    s32 per_potion;
};

// The rows with 0 add no curing time and are here for their message; soak_meat() handles the harm
// of poison and death itself.
const cure_row cure_rows[] = {
    {.sval = SV_POTION_SALT_WATER, .message = "You salt the meat.", .per_potion = 200},
    {.sval = SV_POTION_POISON, .message = "You poison the meat.", .per_potion = 0},
    {.sval = SV_POTION_CONFUSION, .message = "You soak the meat.", .per_potion = 80},
    {.sval = SV_POTION_DEATH, .message = "You ruin the meat.", .per_potion = 0},
    {.sval = SV_POTION_SLOW_POISON, .message = "You soak the meat.", .per_potion = 20},
    {.sval = SV_POTION_CURE_POISON, .message = "You soak the meat.", .per_potion = 45},
};

const cure_row* cure_row_of(int sval) {
    for (const cure_row& row : cure_rows)
        if (row.sval == sval) return &row;
    return nullptr;
}

// A potion counts as known when this very object is identified, or when its kind is easy to know
// and the player is aware of it.
bool potion_known(const object_type* o) {
    return (o->ident & IDENT_KNOWN) || (k_info[o->k_idx].easy_know && k_info[o->k_idx].aware);
}

// The amount is worked in 64 bits: a soul's freshness is far beyond what 32 bits multiply safely.
void soak_meat(object_type* meat, const object_type* potion, int n) {
    const cure_row* row = cure_row_of(potion->sval);
    s64 cure = row ? s64(row->per_potion) * n : 0;
    // Poison leaves at most half the freshness and never more than the weight: 900 on a weight of
    // 100 becomes 100.
    if (potion->sval == SV_POTION_POISON) meat->pval = std::min(meat->pval / 2, meat->weight);
    // Death leaves a tenth, or half the weight if that tenth is still above the weight. With
    // weight 100, 900 becomes 90 but 3000 becomes 50.
    if (potion->sval == SV_POTION_DEATH) {
        meat->pval /= 10;
        if (meat->pval > meat->weight) meat->pval = meat->weight / 2;
    }
    // An unknown potion gets the neutral message, so the text does not give away what it was.
    msg_print(row && potion_known(potion) ? row->message : "You soak the meat.");
    // A piece of meat rots as soon as its weight exceeds its freshness; other corpse parts have a
    // margin of 10. This is judged after the harm done above.
    bool rotting =
        (meat->sval == SV_CORPSE_MEAT && meat->weight > meat->pval) || s64(meat->weight) - meat->pval > 10;
    // Rotting meat takes the cure badly: 400 at freshness 50 and weight 100 shrinks to 400 * 50 /
    // 2000 = 10. The weight test keeps the divisor from being zero.
    if (rotting && meat->weight > 0) cure = cure * meat->pval / (s64(meat->weight) * 20);
    s64 timeout = s64(meat->timeout) + cure / std::max<int>(meat->number, 1);
    // Curing never outlasts the freshness, so a potion that cut the freshness can also shorten an
    // earlier cure. The clamp after it makes the value fit the 16-bit field.
    timeout = std::min<s64>(timeout, meat->pval);
    meat->timeout = static_cast<s16>(std::clamp<s64>(timeout, -32768, 32767));
}

} // namespace

void do_cmd_cut_corpse() {
    item_tester_tval = TV_CORPSE;
    int item;
    if (!get_item_aux(&item, "Hack up which corpse? ", "You have no corpses.", USE_INVEN | USE_FLOOR)) return;
    object_type* o = get_object(item);
    if (o->sval != SV_CORPSE_CORPSE && o->sval != SV_CORPSE_HEAD) {
        msg_print("You cannot split that.");
        return;
    }
    // The race index is checked before it is used on the race table; a bad one counts as no meat
    // and ends in the refusal below.
    s32 meat = o->pval2 >= 0 && o->pval2 < max_r_idx ? meat_to_cut(o) : 0;
    // Less than 10 would make no piece at all. Every refusal up to here costs no turn.
    if (meat < 10) {
        msg_print("There is not enough meat.");
        return;
    }
    meat = std::min(meat, 100);
    energy_use = 100;
    // Freshness and weight drop by the same amount, so the gap between them, which tells rot,
    // stays as it was.
    o->pval -= meat;
    o->weight -= meat;
    msg_print("You hack some meat off the corpse.");
    // Cutting skips the blows and the benefits, but a breath still held in the corpse can strike
    // the player. It works on the weight left after the cut.
    corpse_effect(o, true);
    give_meat(o->pval2, meat);
}

void do_cmd_cure_meat() {
    item_tester_tval = TV_CORPSE;
    item_tester_hook = item_tester_edible;
    int meat_item;
    if (!get_item_aux(&meat_item, "Cure which meat? ", "You have no meat to cure.", USE_INVEN | USE_FLOOR))
        return;
    item_tester_tval = TV_POTION;
    int potion_item;
    if (!get_item_aux(&potion_item, "Use which potion? ", "You have no potions to use.",
                      USE_INVEN | USE_FLOOR))
        return;
    object_type* meat = get_object(meat_item);
    object_type* potion = get_object(potion_item);
    int n = 1;
    // The count is asked only for a stack. It comes back in command_count, which is cleared once
    // read so that it does not linger as a repeat count.
    if (potion->number > 1) {
        get_count(1, potion->number);
        n = command_count;
        command_count = 0;
    }
    if (n <= 0) return;
    energy_use = 100;
    // The soaking reads the potion's kind, so it must come before use_up() takes potions from the
    // stack.
    soak_meat(meat, potion, n);
    use_up(potion_item, n, true);
}
