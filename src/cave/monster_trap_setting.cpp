// The player setting a monster trap: a kit and its load left on the player's grid.
#include <algorithm>
#include <cstdio>

#include "cave/cave_grid.h"
#include "cave/features.h"
#include "cave/grid_tests.h"
#include "cave/trap_place.h"
#include "foundation/messages.h"
#include "foundation/prompts.h"
#include "game/game_state.h"
#include "gamedata/cave_info.h"
#include "magic/skill_powers.h"
#include "objects/floor.h"
#include "objects/inventory_lists.h"
#include "objects/item_prompt.h"
#include "objects/object_flags.h"
#include "objects/object_list.h"
#include "objects/object_record.h"
#include "objects/object_stack.h"
#include "objects/pack.h"
#include "player/player_type.h"

namespace {

constexpr u32 trap_automatic_5 = 0x1, trap_automatic_99 = 0x2;

bool trap_refused() {
    const cave_type* c = &cave_grid[player->py][player->px];
    if (player->blind) {
        msg_print("You can't see anything.");
    } else if (no_lite()) {
        msg_print("You don't dare to set a trap in the darkness.");
    } else if (player->confused) {
        msg_print("You are too confused!");
    } else if (!(f_info[c->feat].flags1 & FF1_FLOOR) || c->feat == FEAT_MON_TRAP || c->o_idx ||
               (f_info[c->feat].flags1 & FF1_PERMANENT)) {
        msg_print("You cannot set a trap on this.");
    } else {
        return false;
    }
    return true;
}

// Points the item prompt at the loads the kit takes.
void filter_loads(int kit_sval) {
    switch (kit_sval) {
    case SV_TRAPKIT_SLING:
        item_tester_tval = TV_SHOT;
        break;
    case SV_TRAPKIT_BOW:
        item_tester_tval = TV_ARROW;
        break;
    case SV_TRAPKIT_XBOW:
        item_tester_tval = TV_BOLT;
        break;
    case SV_TRAPKIT_POTION:
        item_tester_hook = is_potion_load;
        break;
    case SV_TRAPKIT_SCROLL:
        item_tester_tval = TV_SCROLL;
        break;
    case SV_TRAPKIT_DEVICE:
        item_tester_hook = is_device_load;
        break;
    default:
        msg_print("Unknown trapping kit type!");
        break;
    }
}

int most_loaded(const object_type* kit, const object_type* load) {
    u32 f1, f2, f3, f4, f5, esp;
    object_flags(kit, &f1, &f2, &f3, &f4, &f5, &esp);
    int most = 1 + ((f3 & TR3_XTRA_SHOTS) && kit->pval > 0 ? kit->pval : 0);
    if (f2 & (trap_automatic_5 | trap_automatic_99)) most = 99;
    return std::min<int>(most, load->number);
}

// Takes the part laid on the grid out of the pack slot; a wand stack keeps only the charges left to it.
void take_from_pack(int item, const object_type* part) {
    object_stack_give_share(get_object(item), part);
    inven_item_increase(item, -part->number);
    inven_item_describe(item);
    inven_item_optimize(item);
}

// Lays the load's and the kit's parts on the grid; false, with the grid as it was, unless both found room.
bool lay_trap(const object_type* kit_part, const object_type* load_part) {
    int y = player->py, x = player->px;
    object_type l = *load_part, k = *kit_part;
    s16 l_idx = floor_carry(y, x, &l);
    if (!l_idx) return false;
    s16 k_idx = floor_carry(y, x, &k);
    if (!k_idx) {
        delete_object_idx(l_idx);
        return false;
    }
    cave_grid[y][x].special = l_idx;
    cave_grid[y][x].special2 = k_idx;
    return true;
}

} // namespace

void do_cmd_set_monster_trap() {
    if (trap_refused()) return;
    int kit_item, load_item;
    item_tester_tval = TV_TRAPKIT;
    if (!get_item_aux(&kit_item, "Use which trapping kit? ", "You have no trapping kits.", USE_INVEN)) return;
    object_type* kit = get_object(kit_item);
    filter_loads(kit->sval);
    if (!get_item_aux(&load_item, "Load with what? ", "You have nothing to load that trap with.", USE_INVEN))
        return;
    object_type* load = get_object(load_item);
    int amount = 1;
    if (kit->sval != SV_TRAPKIT_DEVICE) {
        int most = most_loaded(kit, load);
        char prompt[40];
        snprintf(prompt, sizeof prompt, "How many (1-%d)? ", most);
        amount = get_quantity(prompt, most);
    }
    if (amount <= 0) return;
    energy_use = 100;
    // The load's part takes its share of a wand stack's charges.
    const object_type kit_part = object_stack_share(kit, 1), load_part = object_stack_share(load, amount);
    if (!lay_trap(&kit_part, &load_part)) return;
    // The later slot first, so taking from it leaves the other's index as it was.
    if (kit_item > load_item) {
        take_from_pack(kit_item, &kit_part);
        take_from_pack(load_item, &load_part);
    } else {
        take_from_pack(load_item, &load_part);
        take_from_pack(kit_item, &kit_part);
    }
    combine_pack();
    reorder_pack();
    cave_set_feat(player->py, player->px, FEAT_MON_TRAP);
}
