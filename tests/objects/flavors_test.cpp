// Flavours shuffled per game from the seed, the kinds' flavour and knowledge marks, and the glyph reset.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "foundation/colors.h"
#include "foundation/random.h"
#include "game/game_state.h"
#include "objects/flavors.h"
#include "objects/object_flags.h"
#include "support/object_fixture.h"

namespace {

// Every shuffled word and title, in order, as one list.
std::vector<std::string> snapshot() {
    // Each entry joins a word to its colour, so comparing two lists catches a changed order as
    // well as a colour that parted from its word. Scroll titles go in without one.
    std::vector<std::string> out;
    auto add = [&](const flavor_word* t, int n) {
        for (int i = 0; i < n; i++) out.push_back(std::string(t[i].word) + "/" + std::to_string(t[i].attr));
    };
    add(ring_flavors, MAX_RING_FLAVORS);
    add(amulet_flavors, MAX_AMULET_FLAVORS);
    add(staff_flavors, MAX_STAFF_FLAVORS);
    add(wand_flavors, MAX_WAND_FLAVORS);
    add(rod_flavors, MAX_ROD_FLAVORS);
    add(food_flavors, MAX_FOOD_FLAVORS);
    add(potion_flavors, MAX_POTION_FLAVORS);
    for (auto& t : scroll_titles) out.push_back(t);
    return out;
}

// The seed and the quick switch are copied when the fixture is built, before a test body changes
// them, and written back even after a failed assertion.
struct flavors_test : testing::Test {
    u32 saved_seed = seed_flavor;
    byte saved_quick = Rand_quick;
    void TearDown() override {
        seed_flavor = saved_seed;
        Rand_quick = saved_quick;
    }
};

TEST_F(flavors_test, the_same_seed_gives_the_same_flavours_and_leaves_the_main_generator_alone) {
    object_fixture world;
    // With the quick generator off, draws come from the main state table, which is the one this
    // test watches.
    Rand_quick = FALSE;
    rand_seed_state(99);
    // The next draw is looked up in advance and the table is then put back. If init_flavors used
    // or disturbed the main generator, the draw made after it would differ from expected_next.
    rand_state_type before = rand_state_table;
    s32 expected_next = rand_div_int(1000000);
    rand_state_table = before;

    seed_flavor = 12345;
    init_flavors();
    EXPECT_EQ(Rand_quick, FALSE);
    // Set again so that a failed check above does not also send the next draw to the other
    // generator.
    Rand_quick = FALSE;
    EXPECT_EQ(rand_div_int(1000000), expected_next);
    std::vector<std::string> first = snapshot();

    // The second seed leaves the tables in another order, so the last comparison passes only if
    // init_flavors begins from a fixed order and not from what the previous call left.
    seed_flavor = 54321;
    init_flavors();
    EXPECT_NE(snapshot(), first);

    // A reloaded seed shuffles from the same starting order, so the game sees what it saw before.
    seed_flavor = 12345;
    init_flavors();
    EXPECT_EQ(snapshot(), first);
}

TEST_F(flavors_test, fixed_potions_and_well_formed_titles_over_many_seeds) {
    object_fixture world;
    std::set<std::string> rings_first;
    for (u32 seed = 1; seed <= 100; seed++) {
        SCOPED_TRACE(seed);
        seed_flavor = seed * 7919u;
        init_flavors();
        // The first four potion words keep their places under every seed; only the ones after them
        // may move.
        EXPECT_STREQ(potion_flavors[0].word, "Clear");
        EXPECT_STREQ(potion_flavors[1].word, "Light Brown");
        EXPECT_STREQ(potion_flavors[2].word, "Icky Green");
        EXPECT_STREQ(potion_flavors[3].word, "Strangely Phosphorescent");
        EXPECT_EQ(potion_flavors[2].attr, TERM_GREEN);
        for (int i = 0; i < MAX_SCROLL_TITLES; i++) {
            size_t len = std::strlen(scroll_titles[i]);
            EXPECT_GE(len, 1u);
            EXPECT_LE(len, 15u);
            EXPECT_NE(scroll_titles[i][0], ' ');
            EXPECT_EQ(scroll_title_attrs[i], TERM_WHITE);
            // Titles must differ within their first four characters, not just somewhere, and each
            // is compared with all the earlier ones, which covers every pair.
            for (int j = 0; j < i; j++) EXPECT_NE(std::strncmp(scroll_titles[i], scroll_titles[j], 4), 0);
        }
        // Gathers the word that lands first under each seed; a shuffle that ignored the seed would
        // leave a single entry after 100 rounds.
        rings_first.insert(ring_flavors[0].word);
    }
    EXPECT_GT(rings_first.size(), 10u); // the seed really changes the order
}

// Each word keeps its own colour through the shuffle; the rods start from the wand metals.
TEST_F(flavors_test, words_keep_their_colours) {
    object_fixture world;
    seed_flavor = 4;
    init_flavors();
    std::set<std::string> wands, rods;
    for (const auto& f : ring_flavors) {
        // The word is looked up by name because its position depends on the seed.
        if (!std::strcmp(f.word, "Jade")) {
            EXPECT_EQ(f.attr, TERM_L_GREEN);
        }
    }
    // Sets drop the order, so the two tables may be shuffled differently and still match. The size
    // check then shows that no wand word was lost or doubled.
    for (const auto& f : wand_flavors) wands.insert(f.word);
    for (const auto& f : rod_flavors) rods.insert(f.word);
    EXPECT_EQ(wands, rods);
    EXPECT_EQ(wands.size(), size_t(MAX_WAND_FLAVORS));
}

TEST_F(flavors_test, kinds_get_their_flavour_awareness_and_easy_knowledge) {
    // Fourteen kinds: the blank kind 0 and one for each of the thirteen rows below.
    object_fixture world(10, 14);
    // A kind that gets a flavour starts unaware, since the player has yet to learn it. Those
    // without one are aware at once, except the rod. Ring 61 has the last ring word, so ring 62
    // falls on the flavourless side.
    struct {
        byte tval, sval;
        u32 flags3;
        bool has_flavor, aware, easy;
    } cases[] = {
        {TV_RING, 31, 0, true, false, false},
        {TV_RING, 61, TR3_EASY_KNOW, true, false, true},
        {TV_RING, 62, 0, false, true, false},     // past the ring words
        {TV_FOOD, 5, 0, true, false, true},       // a mushroom
        {TV_FOOD, 25, 0, false, true, true},      // a mushroom sval with no word
        {TV_FOOD, 35, 0, false, true, true},      // ordinary food
        {TV_ROD_MAIN, 10, 0, false, false, true}, // never made aware
        {TV_POTION2, 3, TR3_NORM_ART, true, false, false},
        {TV_SCROLL, 54, 0, true, false, true},
        {TV_SCROLL, 55, 0, false, true, true},
        {TV_SWORD, 17, 0, false, true, false},
        {TV_CORPSE, 1, 0, false, true, true},
        {TV_STAFF, 34, 0, true, false, false},
    };
    // Row n of the table becomes kind n + 1, which is why the checks at the end find the mushroom
    // at kind 4 and the scroll with sval 54 at kind 9.
    int k = 1;
    for (const auto& c : cases) {
        world.kinds[k].tval = c.tval, world.kinds[k].sval = c.sval, world.kinds[k].flags3 = c.flags3;
        k++;
    }
    world.kinds[0].tval = TV_RING; // kind 0 and unnamed kinds are left alone
    seed_flavor = 77;
    init_flavors();
    k = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.tval) << "/" << int(c.sval));
        const object_kind& kind = world.kinds[k++];
        EXPECT_EQ(kind.flavor != 0, c.has_flavor);
        EXPECT_EQ(bool(kind.aware), c.aware);
        EXPECT_EQ(bool(kind.easy_know), c.easy);
    }
    // The flavour byte: 16 * (8 + group) + the word's colour.
    EXPECT_EQ(world.kinds[1].flavor, 16 * (8 + FLAVOR_RING) + ring_flavors[31].attr);
    // Groups start at 0, so a real flavour is at least 16 * 8 = 128 and can't be mistaken for the
    // 0 that means none. Group 7 gives 240 plus the colour; a group 8 would give 256 and no longer
    // fit a byte.
    EXPECT_EQ(world.kinds[4].flavor, 16 * (8 + FLAVOR_MUSHROOM) + food_flavors[5].attr);
    EXPECT_EQ(world.kinds[9].flavor, 16 * (8 + FLAVOR_SCROLL) + TERM_WHITE);
    EXPECT_EQ(world.kinds[0].flavor, 0);
}

TEST_F(flavors_test, flavour_entries_are_read_only_inside_their_tables) {
    // Pairs on both sides of a limit: ring 61 is the last entry and 62 is refused, and likewise
    // potion 65 and 66. A negative index and a group outside 0 to 7 must give null rather than
    // read past a table.
    struct {
        int group, index;
        bool found;
    } cases[] = {
        {FLAVOR_RING, 0, true},      {FLAVOR_RING, 61, true},       {FLAVOR_RING, 62, false},
        {FLAVOR_STAFF, -1, false},   {FLAVOR_WAND, 38, true},       {FLAVOR_MUSHROOM, 20, false},
        {FLAVOR_SCROLL, 54, true},   {FLAVOR_POTION, 65, true},     {FLAVOR_POTION, 66, false},
        {8, 0, false},               {-1, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.group << "/" << c.index);
        EXPECT_EQ(flavor_entry(c.group, c.index) != nullptr, c.found);
    }
}

TEST_F(flavors_test, resetting_visuals_restores_default_glyphs_and_clears_overrides) {
    object_fixture world;
    // The default and the current glyph are made different everywhere, so a reset that skipped a
    // table would show.
    world.kinds[3].d_attr = 4, world.kinds[3].d_char = '|';
    world.kinds[3].x_attr = 9, world.kinds[3].x_char = '!';
    world.cave.features[1].d_attr = 1, world.cave.features[1].d_char = '.';
    world.cave.features[1].x_attr = 5, world.cave.features[1].x_char = '#';
    std::vector<monster_race> races(2);
    std::vector<monster_ego> egos(2);
    monster_race* saved_r = r_info;
    u16 saved_max_r = max_r_idx;
    monster_ego* saved_re = re_info;
    u16 saved_max_re = max_re_idx;
    // The globals now point into vectors local to this test, so they must be put back before it
    // returns or they would point at freed memory.
    r_info = races.data(), max_r_idx = 2;
    re_info = egos.data(), max_re_idx = 2;
    races[1].d_attr = 2, races[1].d_char = 'k', races[1].x_attr = 3, races[1].x_char = 'K';
    egos[1].g_attr = 7, egos[1].g_char = 'x';

    graphics_on = FALSE;
    // A leftover mode, so that the 0 expected after the reset has to come from the reset itself.
    tile_set_mode = 3;
    reset_visuals();
    EXPECT_EQ(world.kinds[3].x_attr, 4);
    EXPECT_EQ(world.kinds[3].x_char, '|');
    EXPECT_EQ(world.cave.features[1].x_attr, 1);
    EXPECT_EQ(world.cave.features[1].x_char, '.');
    EXPECT_EQ(races[1].x_attr, 2);
    EXPECT_EQ(races[1].x_char, 'k');
    // Egos have no default pair to copy back, so their glyph override is cleared to 0.
    EXPECT_EQ(egos[1].g_attr, 0);
    EXPECT_EQ(egos[1].g_char, 0);
    EXPECT_EQ(tile_set_mode, 0);

    // The front end names no tile set this engine knows, so tiles count as an unnamed set.
    graphics_on = TRUE;
    reset_visuals();
    EXPECT_EQ(tile_set_mode, 1);
    graphics_on = FALSE;
    r_info = saved_r, max_r_idx = saved_max_r;
    re_info = saved_re, max_re_idx = saved_max_re;
}

} // namespace
