// The store-screen globals, the store records of a town, and the one price rule.
#include "game/stores.h"

#include <algorithm>

#include "cave/wilderness.h"
#include "game/building_actions.h"
#include "game/store_type.h"
#include "gamedata/store_info.h"
#include "objects/object_flags.h"
#include "objects/object_value.h"
#include "player/player_type.h"

// Holds the globals that tell the store code which store is in use, looks up store records and
// their type data, and prices objects. town_store checks both indexes before it hands out a
// record, and the type lookups answer a null store with 0 or an empty name. store_price joins the
// owner's attitude and the player's charisma into one percentage of the object's value.
int current_store_index = 0;
store_type* current_store = nullptr;
owner_type* current_owner = nullptr;
int list_top = 0;
bool leaving_store = false;
int stock_filter_tval = 0, stock_filter_min_level = 0;

const byte charisma_price_factor[38] = {130, 125, 122, 120, 118, 116, 114, 112, 110, 108, 106, 104, 103,
                                        102, 101, 100, 99,  98,  97,  96,  95,  94,  93,  92,  91,  90,
                                        89,  88,  87,  86,  85,  84,  83,  82,  81,  80,  79,  78};

store_type* town_store(int town, int store) {
    if (!town_info || town <= 0 || town >= max_towns) return nullptr;
    town_type& t = town_info[town];
    if (!t.store || store < 0 || store >= t.numstores || !t.stocked) return nullptr;
    return &t.store[store];
}

u32 store_flags(const store_type* st) {
    return st && st->type_index < max_st_idx ? st_info[st->type_index].flags1 : 0;
}

const char* store_type_name(const store_type* st) {
    return st && st->type_index < max_st_idx && st_name ? st_name + st_info[st->type_index].name : "";
}

bool store_is_museum(const store_type* st) {
    return (store_flags(st) & SF1_MUSEUM) != 0;
}

namespace {

// The owner's cost factor for this player: liking wins over hating.
s64 owner_cost_factor() {
    if (!current_owner) return 100;
    if (owner_attitude_is(current_store, OWNER_LIKED)) return current_owner->costs[1];
    if (owner_attitude_is(current_store, OWNER_HATED)) return current_owner->costs[0];
    return current_owner->costs[2];
}

s64 charisma_factor() {
    return charisma_price_factor[std::clamp<int>(player->stat_ind[A_CHR], 0, 37)];
}

} // namespace

// Worked in 64 bits and saturated: values of a few million times a markup pass 32 bits.
s32 store_price(const object_type* o, int greed, bool store_buys) {
    s64 value = object_value(o);
    if (value <= 0) return 0;
    // With greed 120 and both factors at 100, the store sells at 120 percent and buys at 80, so an
    // object worth 50 sells for 60 and is bought for 40. The limits of 100 below keep a purchase
    // from going above the percentage of par and a sale from going below it.
    const s64 factor = owner_cost_factor() + charisma_factor();
    const bool all_item = (store_flags(current_store) & SF1_ALL_ITEM) != 0;
    s64 adjust;
    if (store_buys) {
        if (o->tval == TV_SHOT || o->tval == TV_ARROW || o->tval == TV_BOLT) value /= 5;
        adjust = std::min<s64>(400 - (greed + factor), 100);
        if (all_item) value /= 2;
    } else {
        adjust = std::max<s64>(greed + factor - 200, 100);
        if (all_item) value *= 2;
    }
    const s64 price = (value * adjust + 50) / 100;
    // The lower bound matters when buying: an arrow worth 3 becomes 0 after the division by 5 but
    // still fetches 1.
    return static_cast<s32>(std::clamp<s64>(price, 1, INT32_MAX));
}
