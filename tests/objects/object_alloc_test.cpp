// Drawing kinds for a level, the theme and legality filters, gold, and placing objects on grids.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "cave/features.h"
#include "cave/level_state.h"
#include "foundation/random.h"
#include "gamedata/init_tables.h"
#include "objects/object_alloc.h"
#include "objects/object_flags.h"
#include "objects/object_list.h"
#include "objects/object_make.h"
#include "support/object_fixture.h"

namespace {

// Draws object kinds from small allocation tables and checks what is chosen, filtered, made and
// put on the floor. SetUp seeds the generator and clears the globals that steer a draw: theme,
// filter state, coin type and levels. A test then hands its entries to use_table, which installs
// and prepares them, before it calls the drawing or placing code. TearDown restores the saved
// table pointers, because those installed point into vectors that die with the fixture.
struct object_alloc_test : testing::Test {
    object_fixture world{20, 500};
    std::vector<alloc_entry> table;
    alloc_entry* saved_table = kind_alloc_table;
    s16 saved_size = kind_alloc_size;
    byte* saved_allow = k_allow_special;
    // One byte per kind; a nonzero byte lets a kind flagged TR4_SPECIAL_GENE count as legal.
    std::vector<byte> allow = std::vector<byte>(500);

    void SetUp() override {
        rand_seed_state(1234);
        Rand_quick = FALSE;
        set_object_theme(obj_theme{});
        kind_legal_prepared = false;
        coin_type = 0;
        object_level = 0;
        dun_level = 0;
        k_allow_special = allow.data();
        // Kinds 480 to 497 become gold with costs 10, 20 and so on up to 180, so a cost tells
        // which coin was drawn.
        for (int i = 0; i < 18; i++) {
            world.kinds[480 + i].tval = TV_GOLD;
            world.kinds[480 + i].cost = 10 * (i + 1);
        }
    }
    void TearDown() override {
        kind_alloc_table = saved_table, kind_alloc_size = saved_size;
        k_allow_special = saved_allow;
        get_obj_num_hook = nullptr;
        kind_legal_prepared = false;
        Rand_quick = TRUE;
    }
    // The entries are kept in a member because the global table only points at them. The hook is
    // cleared before preparing, so no filter left from an earlier draw shuts entries out.
    void use_table(std::vector<alloc_entry> entries) {
        table = std::move(entries);
        kind_alloc_table = table.data(), kind_alloc_size = static_cast<s16>(table.size());
        get_obj_num_hook = nullptr;
        get_obj_num_prep();
    }
    // A chance of 1 gives 100 and a chance of 3 gives 33, as the division drops the rest. The
    // chance must not be 0. The same value fills all three probability fields, so an entry starts
    // out with nothing filtered.
    static alloc_entry entry(int k, int level, int chance) {
        byte p = static_cast<byte>(100 / chance);
        return alloc_entry{static_cast<s16>(k), static_cast<byte>(level), p, p, p};
    }
};

// The extra picks keep the deeper kind: 0.4 x 0.5 + 0.5 x 0.75 + 0.1 x 0.875 = 0.6625 for the level-5 one.
TEST_F(object_alloc_test, deeper_kinds_win_the_extra_picks) {
    use_table({entry(1, 3, 1), entry(2, 5, 1)});
    int deep = 0;
    const int draws = 50000;
    for (int i = 0; i < draws; i++)
        deep += get_obj_num(5) == 2;
    // At 50000 draws the standard deviation is about 0.002, so the margin is a little over two of
    // them; the fixed seed keeps the outcome the same on each run.
    EXPECT_NEAR(double(deep) / draws, 0.6625, 0.005);
}

TEST_F(object_alloc_test, only_entries_up_to_the_level_are_drawn) {
    use_table({entry(1, 0, 1), entry(2, 10, 1)});
    for (int i = 0; i < 2000; i++)
        ASSERT_EQ(get_obj_num(0), 1); // level 0 is never boosted
    // With only a level-10 entry there is no candidate at level 0, and 0 means that no kind was
    // found.
    use_table({entry(2, 10, 1)});
    EXPECT_EQ(get_obj_num(0), 0);
    world.kinds[1].tval = TV_CHEST;
    use_table({entry(1, 0, 1)});
    // While a chest is spilling its contents, chests themselves are not drawn, so a table holding
    // just a chest yields 0.
    chest_dropping = true;
    EXPECT_EQ(get_obj_num(0), 0);
    // Neither SetUp nor TearDown touches this flag, so it is lowered here.
    chest_dropping = false;
}

TEST_F(object_alloc_test, the_theme_shares_classes) {
    byte tvals[] = {TV_SWORD, TV_RING, TV_JUNK, TV_POTION};
    for (int k = 1; k <= 4; k++)
        world.kinds[k].tval = tvals[k - 1];
    // The columns are sword, ring, junk and potion. A theme of all zeros accepts everything. A
    // treasure share of 100 lets only the ring through. A combat share of 50 accepts the sword
    // about half the time, and the junk too, which gets the 50 the theme leaves over.
    struct {
        obj_theme theme;
        int accepted[4]; // of 1000 tries, per kind: -1 any number
    } cases[] = {
        {{0, 0, 0, 0}, {1000, 1000, 1000, 1000}},
        {{100, 0, 0, 0}, {0, 1000, 0, 0}},
        {{0, 50, 0, 0}, {-1, 0, -1, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.theme.treasure) << "/" << int(c.theme.combat));
        set_object_theme(c.theme);
        for (int k = 1; k <= 4; k++) {
            int n = 0;
            for (int i = 0; i < 1000; i++)
                n += kind_in_theme(k);
            if (c.accepted[k - 1] >= 0)
                EXPECT_EQ(n, c.accepted[k - 1]) << k;
            else
                EXPECT_NEAR(n, 500, 80) << k;
        }
    }
}

TEST_F(object_alloc_test, legal_and_good_kinds) {
    // Several rows come in pairs that sit on either side of a limit: a rod is good at a cost of
    // 4500 but not at 4499, and a book at sval 49 but not at 50. Others show what is exempt: a
    // penalty to hit spoils a sword but not an arrow.
    struct {
        byte tval, sval;
        u32 flags3, flags4;
        bool artifact_made, allowed;
        s16 to_h, to_a;
        s32 cost;
        bool legal, good;
    } cases[] = {
        {TV_SWORD, 1, 0, 0, false, false, 0, 0, 0, true, true},
        {TV_SWORD, 1, 0, 0, false, false, -3, 0, 0, true, false},
        {TV_SHIELD, 1, 0, 0, false, false, 0, -1, 0, true, false},
        {TV_ARROW, 1, 0, 0, false, false, -5, 0, 0, true, true},
        {TV_RING, SV_RING_SPEED, 0, 0, false, false, 0, 0, 0, true, true},
        {TV_RING, 1, 0, 0, false, false, 0, 0, 0, true, false},
        {TV_RING, SV_RING_SPECIAL, 0, 0, false, false, 0, 0, 0, false, false},
        {TV_AMULET, SV_AMULET_THE_MAGI, 0, 0, false, false, 0, 0, 0, true, true},
        {TV_AMULET, 22, 0, 0, false, false, 0, 0, 0, true, true},
        {TV_ROD, 1, 0, 0, false, false, 0, 0, 4500, true, true},
        {TV_ROD, 1, 0, 0, false, false, 0, 0, 4499, true, false},
        {TV_ROD_MAIN, SV_ROD_SILVER, 0, 0, false, false, 0, 0, 0, true, true},
        {TV_BOOK, 49, 0, 0, false, false, 0, 0, 0, true, true},
        {TV_BOOK, 50, 0, 0, false, false, 0, 0, 0, true, false},
        {TV_CORPSE, SV_CORPSE_HEAD, 0, 0, false, false, 0, 0, 0, false, false},
        {TV_CORPSE, SV_CORPSE_MEAT, 0, 0, false, false, 0, 0, 0, true, false},
        {TV_HYPNOS, 1, 0, 0, false, false, 0, 0, 0, false, false},
        {TV_SWORD, 1, TR3_NORM_ART, 0, true, false, 0, 0, 0, false, false},
        {TV_SWORD, 1, TR3_NORM_ART, 0, false, false, 0, 0, 0, true, true},
        {TV_SWORD, 1, 0, TR4_SPECIAL_GENE, false, false, 0, 0, 0, false, false},
        {TV_SWORD, 1, 0, TR4_SPECIAL_GENE, false, true, 0, 0, 0, true, true},
        {TV_POTION, 1, 0, 0, false, false, 0, 0, 0, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.tval) << "/" << int(c.sval));
        // Every row reuses kind 7, so all the fields the two checks are tested on are written
        // anew; a flag left from the row before would change the answer.
        object_kind& k = world.kinds[7];
        k.tval = c.tval, k.sval = c.sval, k.flags3 = c.flags3, k.flags4 = c.flags4;
        k.artifact = c.artifact_made, k.to_h = c.to_h, k.to_a = c.to_a, k.cost = c.cost;
        // Matters for the TR4_SPECIAL_GENE rows, which differ only in this byte and turn from
        // illegal to legal.
        allow[7] = c.allowed;
        EXPECT_EQ(kind_is_legal(7), c.legal);
        EXPECT_EQ(kind_is_good(7), c.good);
    }
}

TEST_F(object_alloc_test, gold_by_depth_and_coin_type) {
    object_level = 0;
    int shallow = 0;
    for (int i = 0; i < 1000; i++) {
        object_type o;
        EXPECT_TRUE(make_gold(&o));
        ASSERT_EQ(o.tval, TV_GOLD);
        // At level 0 an unboosted draw can only reach the first two coins.
        shallow += o.k_idx == 480 || o.k_idx == 481;
        s32 base = world.kinds[o.k_idx].cost;
        // The bounds fit cost + 8 times a roll of 1 to cost + a roll of 1 to 8. For a cost of 10
        // that is 10 + 8 + 1 = 19 at least and 10 + 80 + 8 = 98 at most.
        EXPECT_GE(o.pval, base + 9);
        EXPECT_LE(o.pval, 9 * base + 8);
    }
    EXPECT_GT(shallow, 900); // the rest only through the 1-in-20 boost
    // A coin type is an offset from kind 480, held within the 18 gold kinds: 3 gives 483, both 17
    // and 25 end at 497, and -3 ends at 480.
    struct {
        s16 coin;
        int kind;
    } coins[] = {{25, 497}, {17, 497}, {3, 483}, {-3, 480}};
    for (const auto& c : coins) {
        SCOPED_TRACE(c.coin);
        coin_type = c.coin;
        object_type o;
        make_gold(&o);
        EXPECT_EQ(o.k_idx, c.kind);
    }
    coin_type = 0;
    // A module without gold kinds there makes no gold.
    world.kinds[480].tval = TV_JUNK;
    // Both kinds in reach of a level-0 draw are now junk. A boosted draw can still land on a later
    // kind that is gold, so each try must give either no object or real gold.
    world.kinds[481].tval = TV_JUNK;
    object_level = 0;
    for (int i = 0; i < 50; i++) {
        object_type o;
        make_gold(&o);
        EXPECT_TRUE(o.k_idx == 0 || o.tval == TV_GOLD);
    }
}

// A refused grid takes no random numbers and gets nothing.
TEST_F(object_alloc_test, objects_are_placed_only_on_free_floor) {
    // The table holds a single kind, so whatever lands on a free grid must be kind 1.
    use_table({entry(1, 0, 1)});
    for (int y = 1; y <= 5; y++)
        for (int x = 1; x <= 5; x++)
            cave_grid[y][x].feat = FEAT_FLOOR;
    // Flagged as floor like the plain feature, so the refusal at 2,2 can't come from a missing
    // floor flag.
    world.cave.features[FEAT_MON_TRAP].flags1 = FF1_FLOOR;
    cave_grid[2][2].feat = FEAT_MON_TRAP;
    world.cave.set_flags(FEAT_PERM_SOLID, FF1_FLOOR | FF1_PERMANENT);
    cave_grid[3][3].feat = FEAT_PERM_SOLID;
    world.drop(1, 4, 4);
    // Each grid has its own reason: 0,3 and 1,7 lie outside the floor laid above, 2,2 is a monster
    // trap, 3,3 is permanent, and 4,4 already holds an object.
    struct {
        int y, x;
    } refused[] = {{0, 3}, {2, 2}, {3, 3}, {4, 4}, {1, 7}};
    for (const auto& g : refused) {
        SCOPED_TRACE(testing::Message() << g.y << "," << g.x);
        // The whole generator state is compared afterwards, so even one number drawn before the
        // refusal would show.
        rand_state_type before = rand_state_table;
        s16 head = cave_grid[g.y][g.x].o_idx;
        place_object(g.y, g.x, false, false, OBJ_FOUND_FLOOR);
        place_gold(g.y, g.x);
        EXPECT_EQ(cave_grid[g.y][g.x].o_idx, head);
        EXPECT_EQ(0, std::memcmp(&before, &rand_state_table, sizeof before));
    }
    // The place where an object was found is kept with it: the dungeon in found_aux1 and the level
    // in found_aux2, here 1 and 7.
    current_dungeon_idx = 1;
    dun_level = 7;
    place_object(1, 1, false, false, OBJ_FOUND_VAULT);
    s16 o = cave_grid[1][1].o_idx;
    ASSERT_NE(o, 0);
    EXPECT_EQ(o_list[o].k_idx, 1);
    EXPECT_EQ(o_list[o].found, OBJ_FOUND_VAULT);
    EXPECT_EQ(o_list[o].found_aux1, 1);
    EXPECT_EQ(o_list[o].found_aux2, 7);
    place_gold(5, 5);
    ASSERT_NE(cave_grid[5][5].o_idx, 0);
    EXPECT_EQ(o_list[cave_grid[5][5].o_idx].tval, TV_GOLD);
    // SetUp resets the level but not the dungeon index, so this one must be put back here.
    current_dungeon_idx = 0;
    dun_level = 0;
}

TEST_F(object_alloc_test, ammunition_comes_in_stacks_and_artifacts_alone) {
    world.kinds[1].tval = TV_ARROW;
    use_table({entry(1, 0, 1)});
    for (int i = 0; i < 200; i++) {
        object_type o = {};
        ASSERT_TRUE(make_object(&o, false, false, obj_theme{}));
        // The bounds 6 and 42 are those of six seven-sided dice.
        EXPECT_GE(o.number, 6);
        EXPECT_LE(o.number, 42);
    }
    // The same arrow kind, once marked as an artifact, comes as a single piece instead of a stack.
    world.kinds[1].flags3 = TR3_NORM_ART;
    object_type o = {};
    ASSERT_TRUE(make_object(&o, false, false, obj_theme{}));
    EXPECT_EQ(o.number, 1);
}

// An artifact kind already made gives its base kind; when the module lacks the base, nothing is made.
TEST_F(object_alloc_test, a_made_artifact_kind_without_a_base_makes_nothing) {
    world.kinds[1].tval = TV_SWORD;
    world.kinds[1].flags3 = TR3_NORM_ART;
    world.kinds[1].artifact = TRUE;
    // No kind has this tval and sval yet, so the look-up of the base finds nothing and make_object
    // must report failure.
    world.kinds[1].btval = TV_BOW, world.kinds[1].bsval = 99;
    use_table({entry(1, 0, 1)});
    get_obj_num_hook = nullptr; // draw it although it is made
    get_obj_num_prep();
    // Marks the filter as already prepared, so that the table just prepared without a hook is the
    // one drawn from and the made artifact kind stays in it.
    kind_legal_prepared = true;
    object_type o = {};
    EXPECT_FALSE(make_object(&o, false, false, obj_theme{}));
    // Now kind 2 matches the base tval and sval, and the same draw of kind 1 ends as kind 2.
    world.kinds[2].tval = TV_BOW, world.kinds[2].sval = 99;
    object_type base = {};
    EXPECT_TRUE(make_object(&base, false, false, obj_theme{}));
    EXPECT_EQ(base.k_idx, 2);
}

} // namespace
