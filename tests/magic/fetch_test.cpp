// Fetching objects to the player's feet, and the symbiote's name in messages.
#include <gtest/gtest.h>

#include <string>

#include "cave/cave_grid.h"
#include "foundation/quarks.h"
#include "gamedata/monster_info.h"
#include "magic/fetch.h"
#include "objects/object_list.h"
#include "player/player_type.h"
#include "support/monster_fixture.h"
#include "support/shown_messages.h"

namespace {

// Tests fetch by laying objects on a floor with the player at (5, 5), then following the object
// indexes through the grids' piles, and tests symbiote_name on the carried slot. A grid holds the
// index of the top object of its pile, next_o_idx leads to the one below, and 0 ends the chain.
// The drop helper builds these links by hand, so the tests know exactly which object is on top.
// Messages are captured from SetUp to TearDown.
struct fetch_test : testing::Test {
    monster_fixture world;
    void SetUp() override {
        shown_start();
        world.floor(1, 1, 10, 20);
        player->py = 5;
        player->px = 5;
    }
    void TearDown() override { shown_stop(); }
    s16 drop(int y, int x, s32 weight) {
        s16 o_idx = o_pop();
        object_type* o = &o_list[o_idx];
        o->k_idx = 1;
        o->number = 1;
        o->weight = weight;
        o->iy = (byte)y;
        o->ix = (byte)x;
        // The old top has to be linked before the grid's index is overwritten; in the other order
        // the object would point at itself and the rest of the pile would be lost.
        o->next_o_idx = cave_grid[y][x].o_idx;
        cave_grid[y][x].o_idx = o_idx;
        return o_idx;
    }
    // Matches part of a line, so a check need not spell out the object's name in front of the
    // text.
    bool shown_text(const std::string& text) {
        for (const std::string& line : shown())
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
};

TEST_F(fetch_test, the_first_object_in_the_line_comes_and_the_rest_of_its_pile_stays) {
    s16 under = drop(5, 9, 10);
    s16 top = drop(5, 9, 10);
    fetch(6, 100, false);
    EXPECT_EQ(cave_grid[5][5].o_idx, top);
    EXPECT_EQ(o_list[top].iy, 5);
    EXPECT_EQ(o_list[top].ix, 5);
    // The link to the old pile has to be cut, or the object left at (5, 9) would hang from the
    // player's grid as well.
    EXPECT_EQ(o_list[top].next_o_idx, 0);
    EXPECT_EQ(cave_grid[5][9].o_idx, under);
    EXPECT_TRUE(shown_text("flies through the air to your feet."));
}

// The limit is 100, so a weight of 500 is refused and 10 would pass. In the last row the aim is
// direction 8, away from the object lying in direction 6, and a null message means that nothing
// may be said.
TEST_F(fetch_test, refusals) {
    struct row { const char* name; int dir; s32 weight; bool standing_on_one; const char* message; };
    const row rows[] = {
        {"too heavy", 6, 500, false, "The object is too heavy."},
        {"already on something", 6, 10, true, "You can't fetch when you're already standing on something."},
        {"into the wall with nothing", 8, 10, false, nullptr},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        shown_clear();
        // Empties both grids by dropping their pile indexes, so the previous row's objects cannot
        // decide this one.
        cave_grid[5][5].o_idx = 0;
        cave_grid[5][9].o_idx = 0;
        s16 o = drop(5, 9, r.weight);
        if (r.standing_on_one) drop(5, 5, 1);
        s16 here = cave_grid[5][5].o_idx;
        fetch(r.dir, 100, false);
        EXPECT_EQ(cave_grid[5][9].o_idx, o);
        EXPECT_EQ(cave_grid[5][5].o_idx, here);
        if (r.message) {
            EXPECT_TRUE(shown_text(r.message));
        } else {
            EXPECT_TRUE(shown().empty());
        }
    }
}

// The steps build on one another: the inscription set midway stays on the object for the checks
// after it. The argument true asks for a capital first letter.
TEST_F(fetch_test, the_symbiote_is_named_by_its_inscription_its_race_or_its_uniqueness) {
    EXPECT_STREQ(symbiote_name(false), "A non-existent symbiote");
    object_type* o = &player->inventory_real[INVEN_CARRY];
    o->k_idx = 1;
    o->number = 1;
    o->pval = monster_fixture::race("Cave rat");
    EXPECT_STREQ(symbiote_name(false), "your Cave rat");
    EXPECT_STREQ(symbiote_name(true), "Your Cave rat");
    o->note = quark_add("@x1 #named squeaky");
    EXPECT_STREQ(symbiote_name(true), "Squeaky");
    o->pval = monster_fixture::race("Warden of the Cold Stair");
    EXPECT_STREQ(symbiote_name(false), "Warden of the Cold Stair");
    // The inscription is still there, so the name comes from it even though the race number is out
    // of range.
    o->pval = 30000; // no such race
    EXPECT_STREQ(symbiote_name(false), "squeaky");
    *o = object_type{};
}

} // namespace
