// A town of eight stores for store tests: store types and owners in memory, the player in town 1 with
// neutral charisma, and kinds of chosen tval and cost; everything put back when it ends.
#pragma once

#include <vector>

#include "cave/wilderness.h"
#include "game/store_type.h"
#include "gamedata/store_info.h"
#include "support/object_fixture.h"

struct store_world_base {
    store_world_base();
    ~store_world_base();
};

struct store_world : store_world_base {
    object_fixture objects{10, 12};
    std::vector<store_info_type> types;
    std::vector<owner_type> owners;
    std::vector<town_type> towns;
    std::vector<std::vector<store_type>> stores;
    std::vector<std::vector<object_type>> stock;

    store_world();
    ~store_world();
    store_world(const store_world&) = delete;
    store_world& operator=(const store_world&) = delete;

    // Makes kind k of the tval and cost, aware and easy to know.
    void set_kind(int k, int tval, s32 cost);
    // A known single object of the kind.
    object_type make(int k, int number = 1);
    // Points the store globals at store s of town 1.
    store_type* use(int s);

  private:
    store_info_type* saved_st;
    u16 saved_max_st;
    owner_type* saved_ow;
    u16 saved_max_ow;
    town_type* saved_towns;
    u16 saved_max_towns;
};
