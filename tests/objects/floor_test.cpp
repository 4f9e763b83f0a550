// Dropping near a grid, floor piles and corpse decay.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cave/features.h"
#include "foundation/random.h"
#include "gamedata/monster_info.h"
#include "gamedata/options.h"
#include "monsters/monster_flags.h"
#include "objects/floor.h"
#include "objects/object_flags.h"
#include "objects/object_list.h"
#include "objects/object_record.h"
#include "objects/pack.h"
#include "player/player_type.h"
#include "support/object_fixture.h"
#include "support/prepared_object.h"
#include "support/shown_messages.h"

namespace {

// Indexes into world.kinds, in the order of the rows in SetUp; a new kind needs its row at the
// same place. Kind 0 stays blank, so 0 can stand for no remains in the corpse table.
enum { K_STONE = 1, K_PEBBLE, K_RELIC, K_CORPSE, K_HEAD, K_SKULL, K_SKELETON, K_COUNT };

// Every test gets an object list with room for 200, a floor of 81 grids with the player in the
// middle, and three small monster races. The race table and the stacking option are saved as the
// fixture is built and restored in TearDown.
struct floor_test : testing::Test {
    object_fixture world{200, K_COUNT};
    std::vector<monster_race> races = std::vector<monster_race>(3);
    monster_race* saved_r = r_info;
    u16 saved_max_r = max_r_idx;
    byte saved_testing = testing_stack;

    void SetUp() override {
        shown_start();
        // A fixed seed makes drops that pick among equal grids, and the random part of a weight,
        // come out the same on every run.
        rand_seed_state(5);
        Rand_quick = FALSE;
        byte kinds[K_COUNT][2] = {{0, 0},
                                  {TV_JUNK, 1},
                                  {TV_JUNK, 2},
                                  {TV_JUNK, 3},
                                  {TV_CORPSE, SV_CORPSE_CORPSE},
                                  {TV_CORPSE, SV_CORPSE_HEAD},
                                  {TV_CORPSE, SV_CORPSE_SKULL},
                                  {TV_CORPSE, SV_CORPSE_SKELETON}};
        for (int k = 1; k < K_COUNT; k++)
            world.kinds[k].tval = kinds[k][0], world.kinds[k].sval = kinds[k][1];
        // The relic's kind carries the artifact mark itself, already set as if the relic existed,
        // so a test can see the mark cleared when the relic is lost.
        world.kinds[K_RELIC].flags3 = TR3_NORM_ART;
        world.kinds[K_RELIC].artifact = TRUE;
        // Races 1 and 2 weigh the same, and only race 1 leaves a skeleton, so the two differ in
        // that alone.
        races[1].weight = 600, races[1].flags9 = RF9_DROP_SKELETON;
        races[2].weight = 600;
        r_info = races.data(), max_r_idx = 3;
        // A 9 x 9 room of floor at rows and columns 1..9; everything else is not floor.
        for (int y = 1; y <= 9; y++)
            for (int x = 1; x <= 9; x++)
                cave_grid[y][x].feat = FEAT_FLOOR;
        player->py = player->px = 5;
        // Piles of unlike objects are allowed by default here; tests of one object to a grid
        // switch this off themselves.
        testing_stack = TRUE;
    }
    void TearDown() override {
        r_info = saved_r, max_r_idx = saved_max_r;
        testing_stack = saved_testing;
        Rand_quick = TRUE;
        for (auto& o : player->inventory_real)
            object_wipe(&o);
        pack_item_count = 0;
        shown_stop();
    }
    object_type make(int k, int number = 1) { return prepared_object(k, number, false); }
    // Walks the chain from the grid's first object until the index 0, which ends it. This counts
    // objects, not the number in each stack.
    static int pile_size(int y, int x) {
        int n = 0;
        for (s16 o = cave_grid[y][x].o_idx; o; o = o_list[o].next_o_idx)
            n++;
        return n;
    }
    // The grid an object lies on, as "y,x".
    static std::string where(s16 o) {
        return std::to_string(o_list[o].iy) + "," + std::to_string(o_list[o].ix);
    }
    // Puts a pebble on every floor grid but one. A kept grid outside rows and columns 1 to 9
    // matches nothing, so the whole room is filled.
    void fill_room_except(int keep_y, int keep_x) {
        for (int y = 1; y <= 9; y++)
            for (int x = 1; x <= 9; x++)
                if (y != keep_y || x != keep_x) world.drop(K_PEBBLE, y, x);
    }
};

TEST_F(floor_test, an_empty_grid_takes_the_object) {
    object_type stone = make(K_STONE);
    // A chance of -1 rules out breakage, so the result depends on the floor alone.
    s16 o = drop_near(&stone, -1, 5, 5);
    ASSERT_NE(o, 0);
    EXPECT_EQ(where(o), "5,5");
    EXPECT_EQ(o_list[o].held_m_idx, 0);
}

TEST_F(floor_test, a_similar_stack_absorbs_and_an_unlike_pile_is_passed_by) {
    // Both stacks are marked known so that they count as alike and can merge.
    o_list[world.drop(K_STONE, 5, 5)].ident = IDENT_KNOWN;
    object_type stones = make(K_STONE, 3);
    stones.ident = IDENT_KNOWN;
    // An absorbed stack has no index of its own, so the answer is 0, the same as for a lost
    // object. The count, 1 + 3 = 4, shows that it was merged.
    EXPECT_EQ(drop_near(&stones, -1, 5, 5), 0);
    EXPECT_EQ(o_list[cave_grid[5][5].o_idx].number, 4);

    object_type pebble = make(K_PEBBLE);
    s16 o = drop_near(&pebble, -1, 5, 5);
    ASSERT_NE(o, 0);
    // Distance 1 with an empty pile (score 994) beats the target with one unlike object (990).
    int dy = o_list[o].iy - 5, dx = o_list[o].ix - 5;
    // A squared distance of 1 leaves only the four straight neighbours; a diagonal one would give
    // 2.
    EXPECT_EQ(dy * dy + dx * dx, 1);
    EXPECT_EQ(pile_size(5, 5), 1);
}

TEST_F(floor_test, ties_are_spread_over_the_nearest_grids) {
    world.drop(K_STONE, 5, 5);
    std::vector<std::string> seen;
    // Four grids tie for the best score. If each is as likely as the others, forty drops miss one
    // of them only about once in 25,000 seeds.
    for (int i = 0; i < 40; i++) {
        object_type pebble = make(K_PEBBLE);
        s16 o = drop_near(&pebble, -1, 5, 5);
        ASSERT_NE(o, 0);
        seen.push_back(where(o));
        // Take it up again so every drop meets the same floor.
        delete_object_idx(o);
    }
    for (const char* grid : {"4,5", "6,5", "5,4", "5,6"})
        EXPECT_NE(std::find(seen.begin(), seen.end(), grid), seen.end()) << grid;
}

TEST_F(floor_test, without_floor_stacking_no_object_lands_on_an_unlike_one) {
    testing_stack = FALSE;
    // The free grid is 4 rows and 4 columns from the target, while an ordinary drop reaches 3,
    // rows and columns 2 to 8, so it can't save the stone.
    fill_room_except(1, 1);
    object_type stone = make(K_STONE);
    s16 o = drop_near(&stone, -1, 5, 5);
    // Every grid within reach holds a pebble: the stone is gone, and says so.
    EXPECT_EQ(o, 0);
    ASSERT_FALSE(shown().empty());
    EXPECT_EQ(shown().back().rfind("The ", 0), 0u);
    for (int y = 2; y <= 8; y++)
        for (int x = 2; x <= 8; x++)
            EXPECT_EQ(pile_size(y, x), 1);
}

TEST_F(floor_test, an_artifact_finds_a_grid_farther_away) {
    testing_stack = FALSE;
    // This grid is just as far out of ordinary reach, but an artifact is searched a place for
    // beyond it, where a plain stone would be lost.
    fill_room_except(9, 9);
    object_type relic = make(K_RELIC);
    s16 o = drop_near(&relic, -1, 5, 5);
    ASSERT_NE(o, 0);
    EXPECT_EQ(where(o), "9,9");
}

// With no free floor at all an artifact cannot be placed: it is lost, said so, and may be made again.
TEST_F(floor_test, an_artifact_on_a_level_without_room_is_released) {
    testing_stack = FALSE;
    // Row and column 0 lie outside the room, so no floor grid is left free.
    fill_room_except(0, 0);
    object_type relic = make(K_RELIC);
    EXPECT_EQ(drop_near(&relic, -1, 5, 5), 0);
    EXPECT_FALSE(world.kinds[K_RELIC].artifact);
    ASSERT_FALSE(shown().empty());
    EXPECT_EQ(shown().back().rfind("The ", 0), 0u);
}

TEST_F(floor_test, breakage_spares_artifacts) {
    object_type stone = make(K_STONE);
    // A chance of 100 always breaks an ordinary object, and nothing reaches the floor. The relic
    // dropped with the same chance survives, and the message comes because it lands on the
    // player's own grid.
    EXPECT_EQ(drop_near(&stone, 100, 5, 5), 0);
    EXPECT_EQ(cave_grid[5][5].o_idx, 0);
    object_type relic = make(K_RELIC);
    EXPECT_NE(drop_near(&relic, 100, 5, 5), 0);
    EXPECT_EQ(shown().back(), "You feel something roll beneath your feet.");
}

TEST_F(floor_test, a_full_pile_refuses_what_it_cannot_absorb) {
    for (int i = 0; i < 24; i++) {
        s16 o = world.drop(K_PEBBLE, 3, 3);
        // Different to-hit values keep the 24 pebbles as separate objects in one pile, which is
        // then full.
        o_list[o].to_h = static_cast<s16>(i); // no two alike
        o_list[o].ident = IDENT_KNOWN;
    }
    object_type stone = make(K_STONE);
    EXPECT_EQ(floor_carry(3, 3, &stone), 0);
    // A copy of the first object matches it in every field that matters for stacking. It adds to
    // that stack without lengthening the pile, so it is taken where the stone was refused, and the
    // stack's index comes back.
    object_type like = o_list[cave_grid[3][3].o_idx];
    like.number = 1;
    EXPECT_EQ(floor_carry(3, 3, &like), cave_grid[3][3].o_idx);
    EXPECT_NE(floor_carry(4, 4, &stone), 0);
}

TEST_F(floor_test, counts_of_floor_objects) {
    s16 o = world.drop(K_STONE, 2, 2);
    // The count is held between 0 and 255: 1 + 300 stops at 255, and 255 - 300 stops at 0. An
    // emptied object still lies on its grid until floor_item_optimize deletes it.
    floor_item_increase(o, 300);
    EXPECT_EQ(o_list[o].number, 255);
    floor_item_increase(o, -300);
    EXPECT_EQ(o_list[o].number, 0);
    floor_item_optimize(o);
    EXPECT_EQ(cave_grid[2][2].o_idx, 0);
    EXPECT_EQ(o_cnt, 0);
}

TEST_F(floor_test, corpses_leave_their_remains) {
    // The limits follow from integer division. rand(600) is at most 599, so 599 / 600 adds nothing
    // to the skull's 10, and 599 / 40 = 14 takes the skeleton from 150 up to 164. Rows without
    // remains must leave the place empty, even the stone, which is no corpse.
    struct {
        int kind, race;
        byte name1;
        int remains;
        s32 lo, hi;
    } cases[] = {
        {K_HEAD, 2, 0, K_SKULL, 10, 10},        // 600 / 60 + rand(600) / 600
        {K_CORPSE, 1, 0, K_SKELETON, 150, 164}, // 600 / 4 + rand(600) / 40
        {K_CORPSE, 2, 0, 0, 0, 0},
        {K_CORPSE, 1, ART_CORPSE_MARKER, K_SKELETON, 150, 164},
        {K_CORPSE, 900, 0, 0, 0, 0}, // a race past the table
        {K_STONE, 1, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        // The pack and the floor have separate functions, and both must give the same remains from
        // the same corpse.
        for (bool in_pack : {false, true}) {
            SCOPED_TRACE(testing::Message()
                         << c.kind << " race " << c.race << (in_pack ? " pack" : " floor"));
            // The row with a marker makes the skeleton kind aware, so the mark is cleared before
            // each round to keep one from deciding the next.
            world.kinds[K_SKELETON].aware = FALSE;
            object_type corpse = make(c.kind, 2);
            corpse.pval2 = static_cast<s16>(c.race);
            corpse.name1 = c.name1;
            const object_type* left = nullptr;
            if (in_pack) {
                for (auto& o : player->inventory_real)
                    object_wipe(&o);
                player->inventory_real[0] = corpse;
                pack_item_count = 1;
                decompose_inven_corpse(0);
                left = player->inventory_real[0].k_idx ? &player->inventory_real[0] : nullptr;
            } else {
                wipe_o_list();
                s16 o = world.drop(c.kind, 7, 7);
                // The copy also overwrites the position that the drop recorded, so row and column
                // are written again; the object must agree with the grid that lists it.
                o_list[o] = corpse;
                o_list[o].iy = o_list[o].ix = 7;
                decompose_floor_corpse(o);
                left = cave_grid[7][7].o_idx ? &o_list[cave_grid[7][7].o_idx] : nullptr;
            }
            if (!c.remains) {
                EXPECT_EQ(left, nullptr);
                continue;
            }
            ASSERT_NE(left, nullptr);
            EXPECT_EQ(left->k_idx, c.remains);
            EXPECT_EQ(left->number, 2);
            EXPECT_EQ(left->pval2, c.race);
            EXPECT_GE(left->weight, c.lo);
            EXPECT_LE(left->weight, c.hi);
            EXPECT_EQ(left->name1, c.name1);
            // Remains with a name1 make their kind known to the player; plain ones leave it
            // unknown.
            EXPECT_EQ(bool(world.kinds[c.remains].aware), c.name1 != 0);
        }
    }
}

TEST_F(floor_test, a_hidden_trap_is_found) {
    // Only the trap's index is set, so the mark checked below can come from nowhere but
    // reveal_grid_trap.
    cave_grid[4][4].t_idx = 1;
    reveal_grid_trap(4, 4);
    EXPECT_TRUE(cave_grid[4][4].info & CAVE_TRDT);
    reveal_grid_trap(4, 5); // no trap: nothing
    EXPECT_FALSE(cave_grid[4][5].info & CAVE_TRDT);
}

} // namespace
