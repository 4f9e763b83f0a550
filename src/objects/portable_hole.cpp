// The portable hole: its store is entered from wherever the player stands, and its weight follows its stock.
#include "objects/portable_hole.h"

#include <algorithm>
#include <cstdint>

#include "cave/cave_grid.h"
#include "cave/features.h"
#include "cave/wilderness.h"
#include "foundation/messages.h"
#include "game/store_commands.h"
#include "game/store_type.h"
#include "game/stores.h"
#include "gamedata/init_tables.h"
#include "magic/skill_powers.h"
#include "objects/object_flags.h"
#include "objects/object_list.h"
#include "player/pending_work.h"
#include "player/player_type.h"

namespace {

bool is_portable_hole(const object_type* o) {
    return o->tval == TV_TOOL && o->sval == SV_PORTABLE_HOLE;
}

// The hole's store, made on first use; null when the module has no such town or store. The town then
// counts as made, so the savefile keeps its stores and what the hole holds.
store_type* open_portable_hole_store() {
    if (!town_info || PORTABLE_HOLE_TOWN >= max_towns) return nullptr;
    town_info[PORTABLE_HOLE_TOWN].flags |= 1;
    alloc_town_stores(PORTABLE_HOLE_TOWN);
    return town_store(PORTABLE_HOLE_TOWN, PORTABLE_HOLE_STORE);
}

void weigh_holes(object_type* objects, int n, s32 weight) {
    for (int i = 0; objects && i < n; i++)
        if (is_portable_hole(&objects[i])) objects[i].weight = weight;
}

// The player's grid and town become the hole's store for the visit and are put back on every way out.
struct hole_visit {
    cave_type* grid;
    byte feat;
    s16 special;
    s16 town_num;
    hole_visit()
        : grid(&cave_grid[player->py][player->px]), feat(grid->feat), special(grid->special),
          town_num(player->town_num) {
        grid->feat = FEAT_SHOP;
        grid->special = PORTABLE_HOLE_STORE;
        player->town_num = PORTABLE_HOLE_TOWN;
    }
    ~hole_visit() {
        grid->feat = feat;
        grid->special = special;
        player->town_num = town_num;
    }
    hole_visit(const hole_visit&) = delete;
    hole_visit& operator=(const hole_visit&) = delete;
};

} // namespace

s32 portable_hole_weight() {
    // A hole never opened holds nothing.
    const store_type* st = town_store(PORTABLE_HOLE_TOWN, PORTABLE_HOLE_STORE);
    int64_t sum = 0;
    for (int i = 0; st && i < st->stock_count; i++)
        sum += int64_t(st->stock[i].number) * st->stock[i].weight;
    sum = sum * 3 / 2 + 2;
    return s32(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
}

void set_portable_hole_weights() {
    const s32 weight = portable_hole_weight();
    for (int t = 1; town_info && t < max_towns; t++) {
        const town_type& town = town_info[t];
        for (int s = 0; town.store && s < town.numstores; s++)
            weigh_holes(town.store[s].stock, town.store[s].stock_count, weight);
    }
    if (o_list && o_max > 1) weigh_holes(o_list + 1, o_max - 1, weight);
    weigh_holes(player->inventory_real, INVEN_TOTAL, weight);
}

void do_cmd_portable_hole() {
    if (!is_portable_hole(&player->inventory_real[INVEN_TOOL])) {
        msg_print("You have to wield a portable hole to use your abilities");
        return;
    }
    if (!open_portable_hole_store()) {
        msg_print("The portable hole leads nowhere.");
        return;
    }
    {
        hole_visit visit;
        do_cmd_enter_store();
    }
    set_portable_hole_weights();
    player->window |= PW_INVEN | PW_EQUIP | PW_PLAYER;
    player->update |= PU_BONUS;
}
