// A town of eight stores for store tests.
#include "store_world.h"

#include "game/stores.h"
#include "objects/object_record.h"
#include "player/player_type.h"
#include "support/player_world.h"

// Builds a town of eight stores in vectors and points the game's store, owner and town globals at
// them, keeping the old values for the destructor. The base class starts the player world before
// any member is built and stops it after the last is gone, so the constructor can write to the
// player. Tests shape kinds with set_kind, turn them into objects with make, and pick the current
// store with use.
store_world_base::store_world_base() {
    player_world_start();
}
store_world_base::~store_world_base() {
    player_world_stop();
}

store_world::store_world() : types(8), owners(8), towns(2), stores(2), stock(8) {
    saved_st = st_info, saved_max_st = max_st_idx;
    saved_ow = ow_info, saved_max_ow = max_ow_idx;
    saved_towns = town_info, saved_max_towns = max_towns;
    for (int i = 0; i < 8; i++) {
        types[i].stock_max = 24;
        // Every owner slot of store type i names owner i, so whichever slot is picked gives the
        // same owner.
        for (s16& o : types[i].owners)
            o = s16(i);
        owners[i].purse = 30000;
        owners[i].asking_greed = 130;
        owners[i].final_greed = 130;
        owners[i].haggle_step = 10;
        owners[i].insult_limit = 3;
        owners[i].costs[0] = owners[i].costs[1] = owners[i].costs[2] = 100;
    }
    types[STORE_BLACK_MARKET].flags1 = SF1_ALL_ITEM;
    stores[1].resize(8);
    for (int i = 0; i < 8; i++) {
        stock[i].assign(24, object_type{});
        stores[1][i].type_index = u16(i);
        stores[1][i].owner = u16(i);
        stores[1][i].stock_size = 24;
        // The pointer stays good only while stock[i] is not resized; stock_size repeats the 24
        // objects assigned above.
        stores[1][i].stock = stock[i].data();
    }
    towns[1].store = stores[1].data();
    towns[1].numstores = 8;
    towns[1].flags = 1;
    towns[1].stocked = 1;
    st_info = types.data(), max_st_idx = 8;
    ow_info = owners.data(), max_ow_idx = 8;
    town_info = towns.data(), max_towns = 2;
    player->town_num = 1;
    player->stat_ind[A_CHR] = 15; // a charisma factor of 100
    player->lev = 1;
}

// The body runs before the vectors are freed, so the globals let go of them in time.
store_world::~store_world() {
    st_info = saved_st, max_st_idx = saved_max_st;
    ow_info = saved_ow, max_ow_idx = saved_max_ow;
    town_info = saved_towns, max_towns = saved_max_towns;
    current_store = nullptr;
    current_owner = nullptr;
}

void store_world::set_kind(int k, int tval, s32 cost) {
    object_kind& kind = objects.kinds[size_t(k)];
    kind.tval = byte(tval);
    kind.cost = cost;
    kind.aware = 1;
    kind.easy_know = 1;
}

object_type store_world::make(int k, int number) {
    object_type o{};
    object_prep(&o, k);
    object_known(&o);
    o.number = byte(number);
    return o;
}

store_type* store_world::use(int s) {
    current_store_index = s;
    current_store = &stores[1][size_t(s)];
    // The owner comes from the store's own field, so a test that changes it must call use again.
    current_owner = &ow_info[current_store->owner];
    return current_store;
}
