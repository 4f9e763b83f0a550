// The portable hole: its weight from what it holds (summed wide), every hole given that weight, and
// the visit to its store, after which the player's grid and town are what they were on every way out.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "cave/cave_grid.h"
#include "cave/features.h"
#include "game/game_state.h"
#include "game/stores.h"
#include "magic/skill_powers.h"
#include "objects/object_flags.h"
#include "objects/object_list.h"
#include "objects/portable_hole.h"
#include "player/player_type.h"
#include "store_world.h"
#include "support/headless_session.h"
#include "support/key_script.h"
#include "support/quit_catcher.h"
#include "support/shown_messages.h"

namespace {

constexpr int K_HOLE = 3, K_ROCK = 4;

struct PortableHole : testing::Test {
    store_world w;
    headless_session session;
    // Towns 0 .. 20; town 20's stores are the store world's, its home (store 7) the hole.
    std::vector<town_type> towns = std::vector<town_type>(21);

    void SetUp() override {
        shown_start();
        towns[1] = w.towns[1];
        towns[PORTABLE_HOLE_TOWN] = w.towns[1];
        towns[PORTABLE_HOLE_TOWN].flags = 0;
        town_info = towns.data();
        max_towns = 21;
        w.set_kind(K_HOLE, TV_TOOL, 100);
        w.objects.kinds[K_HOLE].sval = SV_PORTABLE_HOLE;
        w.objects.kinds[K_HOLE].weight = 2;
        w.set_kind(K_ROCK, TV_JUNK, 1);
        w.objects.kinds[K_ROCK].weight = 50;
        player->py = 5, player->px = 7;
        cave_grid[5][7].feat = FEAT_FLOOR;
        cave_grid[5][7].special = 3;
        turn = 50000;
    }
    void TearDown() override { shown_stop(); }
    store_type& hole_store() { return w.stores[1][PORTABLE_HOLE_STORE]; }
    void hold(int number, s32 weight) {
        object_type o = w.make(K_ROCK, number);
        o.weight = weight;
        hole_store().stock[hole_store().stock_count++] = o;
    }
    void wield_hole() { player->inventory_real[INVEN_TOOL] = w.make(K_HOLE); }
    bool said(const std::string& text) {
        for (const std::string& l : shown())
            if (l == text) return true;
        return false;
    }
    void expect_grid_and_town_back() {
        EXPECT_EQ(cave_grid[5][7].feat, FEAT_FLOOR);
        EXPECT_EQ(cave_grid[5][7].special, 3);
        EXPECT_EQ(player->town_num, 1);
    }
};

} // namespace

TEST_F(PortableHole, WeighsHalfAgainWhatItHoldsPlusTwo) {
    struct {
        const char* name;
        std::vector<std::pair<int, s32>> stock; // number, weight
        s32 weight;
    } cases[] = {
        {"empty", {}, 2},
        {"ten 5-lb items", {{10, 50}}, 752},
        {"odd half rounds down", {{1, 3}}, 6},
        // 2 * 255 * 2^30 overflowed a 32-bit sum: the weight is clamped instead.
        {"heavier than a weight can say", {{255, 1 << 30}, {255, 1 << 30}}, INT32_MAX},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        hole_store().stock_count = 0;
        for (const auto& [number, weight] : c.stock)
            hold(number, weight);
        EXPECT_EQ(portable_hole_weight(), c.weight);
    }
}

TEST_F(PortableHole, EveryHoleGetsTheWeight) {
    hold(10, 50);
    wield_hole();
    player->inventory_real[3] = w.make(K_HOLE);
    w.stock[2][0] = w.make(K_HOLE);
    w.stores[1][2].stock_count = 1;
    const s16 floor_hole = o_pop();
    ASSERT_GT(floor_hole, 0);
    o_list[floor_hole] = w.make(K_HOLE);
    set_portable_hole_weights();
    EXPECT_EQ(player->inventory_real[INVEN_TOOL].weight, 752);
    EXPECT_EQ(player->inventory_real[3].weight, 752);
    EXPECT_EQ(w.stock[2][0].weight, 752);
    EXPECT_EQ(o_list[floor_hole].weight, 752);
}

TEST_F(PortableHole, RefusedWithoutAHoleOrWithoutItsTown) {
    player->inventory_real[INVEN_TOOL] = w.make(K_ROCK);
    do_cmd_portable_hole();
    EXPECT_TRUE(said("You have to wield a portable hole to use your abilities"));
    wield_hole();
    max_towns = 20; // no town 20
    do_cmd_portable_hole();
    EXPECT_TRUE(said("The portable hole leads nowhere."));
    expect_grid_and_town_back();
}

// The grid, its store number and the player's town were changed for the visit and must come back
// however the store command ends, even when it never returns.
TEST_F(PortableHole, GridAndTownComeBackOnEveryWayOut) {
    wield_hole();
    hold(10, 50);
    session.backend.set_script_end(headless_script_end::fail);
    test_keys::type_each(session.backend, "{Escape}");
    do_cmd_portable_hole();
    expect_grid_and_town_back();
    EXPECT_EQ(player->inventory_real[INVEN_TOOL].weight, 752);
    EXPECT_TRUE(towns[PORTABLE_HOLE_TOWN].flags & 1); // saved with the game from now on

    session.backend.set_script_end(headless_script_end::quit);
    quit_catcher catcher;
    EXPECT_THROW(do_cmd_portable_hole(), quit_called);
    expect_grid_and_town_back();
}
