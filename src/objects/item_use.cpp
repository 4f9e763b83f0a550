// What the commands that use items up share.
#include "objects/item_use.h"

#include <cstring>

#include "foundation/messages.h"
#include "foundation/prompts.h"
#include "foundation/random.h"
#include "gamedata/object_info.h"
#include "interface/text_line_readers.h"
#include "objects/floor.h"
#include "objects/inventory_lists.h"
#include "objects/item_prompt.h"
#include "objects/lookup_kind.h"
#include "objects/object_desc.h"
#include "objects/object_record.h"
#include "objects/pack.h"
#include "player/experience.h"
#include "player/pending_work.h"
#include "player/player_type.h"

// Shared steps for commands that use up items: matching a typed full name to a carried slot,
// recording what a use taught, and making and handing out objects. item_use_leave chains the
// prepare, make-known and give steps on one local object and stops when the kind is not found.
// Learning raises notice bits for combining and reordering instead of doing that work itself.
bool find_item_by_full_name(int* item) {
    char wanted[80] = "";
    if (!get_string(get_item_extra_prompt, wanted, 79)) return false;
    for (int slot = 0; slot < INVEN_TOTAL; slot++) {
        object_type* o = &player->inventory_real[slot];
        if (!item_tester_okay(o)) continue;
        char name[OBJECT_NAME_SIZE];
        // For a pattern that starts with "&", pref -1 leaves out article, count and plural, and
        // mode 0 leaves out combat values, charges and notes, so the player types the bare name.
        object_desc_buf(name, o, -1, 0);
        if (std::strcmp(name, wanted) != 0) continue;
        *item = slot;
        return true;
    }
    return false;
}

void item_use_learn(const object_type* o_ptr, int level, bool ident) {
    player->notice |= PN_COMBINE | PN_REORDER;
    object_tried(o_ptr);
    // Tested before object_aware is called, so experience is gained only when the kind was still
    // unknown.
    if (!ident || k_info[o_ptr->k_idx].aware) return;
    object_aware(o_ptr);
    // Keeps the divisor at 1 or more. The added half rounds to nearest: a level 7 kind at player
    // level 10 gives (5 + 7) / 10 = 1, a level 4 kind gives 0.
    s32 lev = player->lev > 0 ? player->lev : 1;
    gain_exp((lev / 2 + level) / lev);
}

bool item_use_prepare(object_type* o_ptr, int tval, int sval) {
    s16 k_idx = lookup_kind(tval, sval);
    if (k_idx <= 0) return false;
    object_prep(o_ptr, k_idx);
    return true;
}

void item_use_make_known(object_type* o_ptr) {
    object_aware(o_ptr);
    object_known(o_ptr);
}

void item_use_give(object_type* o_ptr, bool final) {
    if (inven_carry_okay(o_ptr))
        inven_carry(o_ptr, final);
    else
        drop_near(o_ptr, 0, player->py, player->px);
}

void item_use_leave(int tval, int sval) {
    object_type left;
    if (!item_use_prepare(&left, tval, sval)) return;
    item_use_make_known(&left);
    // With this bit object_desc_buf takes the plain pattern, without a flavour word.
    left.ident |= IDENT_STOREB;
    item_use_give(&left, false);
}

void item_use_saying() {
    // Of the 20 values, 0 and 1 pick one file each, 2 to 4 the third and 5 to 19 the last: 5, 5,
    // 15 and 75 percent.
    int draw = rand_div_int(20);
    const char* file = draw == 0   ? "chainswd.txt"
                       : draw == 1 ? "error.txt"
                       : draw < 5  ? "death.txt"
                                   : "rumors.txt";
    char line[TEXT_LINE_SIZE];
    if (get_rnd_line(file, line) == 0) msg_printf("%s", line);
}
