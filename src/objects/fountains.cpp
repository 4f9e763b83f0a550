// Fountains: drinking the fountain's potion and filling empty bottles from it.
#include <algorithm>

#include "cave/cave_grid.h"
#include "cave/features.h"
#include "foundation/messages.h"
#include "foundation/prompts.h"
#include "gamedata/object_info.h"
#include "objects/consumable_svals.h"
#include "objects/item_commands.h"
#include "objects/item_prompt.h"
#include "objects/item_use.h"
#include "objects/object_flags.h"
#include "objects/object_list.h"
#include "objects/object_record.h"
#include "objects/potions.h"
#include "player/player_type.h"

namespace {

// A fountain's potion: specials up to 63 are first-class potions, the rest second-class ones above 63.
struct fountain_potion {
    int tval, sval;
};

fountain_potion potion_of(const cave_type& c) {
    if (c.special <= SV_POTION_LAST) return {.tval = TV_POTION, .sval = c.special};
    return {.tval = TV_POTION2, .sval = c.special - SV_POTION_LAST};
}

s32 first_kind_pval(const fountain_potion& f) {
    for (int k = 0; k < max_k_idx; k++)
        if (k_info[k].tval == f.tval && k_info[k].sval == f.sval) return k_info[k].pval;
    return 0;
}

// Takes n draughts; the last one leaves an empty fountain.
void take_draughts(int y, int x, int n) {
    cave_type& c = cave_grid[y][x];
    c.special2 = static_cast<s16>(c.special2 - n);
    if (c.special2 <= 0) cave_set_feat(y, x, FEAT_EMPTY_FOUNTAIN);
}

// The grid is the one drunk from, wherever the potion takes the player.
void drink(int y, int x) {
    fountain_potion f = potion_of(cave_grid[y][x]);
    bool noticed = potion_effect(f.tval, f.sval, first_kind_pval(f), 0);
    take_draughts(y, x, 1);
    if (noticed) cave_grid[y][x].info |= CAVE_IDNT;
}

} // namespace

void fountain_fill_bottles() {
    const int y = player->py, x = player->px;
    if (cave_grid[y][x].special2 <= 0) {
        msg_print("The fountain has dried up.");
        return;
    }
    fountain_potion f = potion_of(cave_grid[y][x]);
    item_tester_tval = TV_BOTTLE;
    int item;
    if (!get_item_aux(&item, "Fill which bottle? ", "You have no bottles to fill.", USE_INVEN)) return;
    object_type* bottles = get_object(item);
    int n = bottles->number == 1 ? 1 : get_quantity(nullptr, bottles->number);
    if (n < 1) return;
    n = std::min<int>(n, cave_grid[y][x].special2);
    // The bottles are taken only once their potions exist: a module without the kind keeps them.
    object_type potions;
    if (!item_use_prepare(&potions, f.tval, f.sval)) return;
    potions.number = static_cast<byte>(n);
    if (cave_grid[y][x].info & CAVE_IDNT) item_use_make_known(&potions);
    use_up(item, n, true);
    item_use_give(&potions, true);
    take_draughts(y, x, n);
}

void do_cmd_drink_fountain() {
    const int y = player->py, x = player->px;
    if (cave_grid[y][x].special2 <= 0) {
        msg_print("The fountain is dried out.");
        return;
    }
    char key;
    if (!prompt_for_key("Do you want to [Q]uaff or [F]ill from the fountain? ", &key)) return;
    if (key == 'F' || key == 'f')
        fountain_fill_bottles();
    else if (key == 'Q' || key == 'q')
        drink(y, x);
}
