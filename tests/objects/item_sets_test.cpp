// Item sets: wearing and removing pieces, the bonuses of the pieces worn; sentient objects growing.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "foundation/random.h"
#include "objects/item_sets.h"
#include "objects/object_flags.h"
#include "objects/object_record.h"
#include "objects/sentient_objects.h"
#include "support/object_fixture.h"
#include "support/shown_messages.h"

namespace {

// Drives set pieces on and off through wear_set_piece and remove_set_piece, then reads the outcome
// from their return values, the captured messages, the worn count and the flags the worn pieces
// give. Before each test SetUp points the global set table at a small one owned by the fixture and
// starts capturing messages; TearDown puts the saved globals back, so no pointer into the fixture
// outlives it. The later tests let sentient objects spend points on realms, powers and levels,
// drawing from a fixed seed so that their results repeat.
struct item_sets_test : testing::Test {
    object_fixture world{10, 4, 4};
    std::vector<set_type> sets = std::vector<set_type>(2);
    // The length 15 is given because the text starts with a zero byte, at which a plain literal
    // would stop: 1 + 13 letters and spaces + 1. The set's name offset of 1 skips that byte.
    std::string names = std::string("\0Twilight Trio\0", 15);
    set_type* saved_sets = set_info;
    u16 saved_max = max_set_idx;
    char* saved_names = set_name;

    void SetUp() override {
        shown_start();
        // Set 1: artifacts 1, 2, 3; piece i gives bit i + n of flags1 while more than n pieces are worn.
        set_type& s = sets[1];
        s.name = 1;
        s.num = 3;
        for (int i = 0; i < 3; i++) {
            s.arts[i].a_idx = static_cast<s16>(i + 1);
            for (int n = 0; n < SET_MEMBERS; n++)
                s.arts[i].flags1[n] = 1u << (8 * i + n);
            world.artifacts[i + 1].set = 1;
        }
        // The maximum counts the unused entry 0, so 2 leaves set 1 as the only valid index and 7
        // is refused.
        set_info = sets.data(), max_set_idx = 2, set_name = names.data();
    }
    void TearDown() override {
        set_info = saved_sets, max_set_idx = saved_max, set_name = saved_names;
        shown_stop();
    }
};

TEST_F(item_sets_test, completing_and_breaking_a_set_is_told_once) {
    EXPECT_TRUE(wear_set_piece(1, 1, false));
    EXPECT_FALSE(wear_set_piece(1, 1, false)); // worn already
    EXPECT_TRUE(wear_set_piece(2, 1, false));
    EXPECT_TRUE(shown().empty());
    EXPECT_TRUE(wear_set_piece(3, 1, false));
    EXPECT_EQ(shown(), std::vector<std::string>{"Twilight Trio item set completed."});
    shown_clear();
    // Only the step from three pieces to two is announced; the next removal goes from two to one
    // and stays silent.
    EXPECT_TRUE(remove_set_piece(2, 1));
    EXPECT_EQ(shown(), std::vector<std::string>{"Twilight Trio item set not complete anymore."});
    shown_clear();
    EXPECT_TRUE(remove_set_piece(1, 1));
    EXPECT_FALSE(remove_set_piece(1, 1)); // not worn
    EXPECT_TRUE(shown().empty());
    EXPECT_FALSE(wear_set_piece(0, 1, false)); // no piece of the set
    EXPECT_FALSE(wear_set_piece(1, 7, false)); // no such set
    EXPECT_EQ(sets[1].num_used, 1);
}

TEST_F(item_sets_test, each_worn_piece_gives_one_entry_per_piece_worn) {
    u32 f[6] = {};
    EXPECT_FALSE(item_set_flags(1, 1, &f[0], &f[1], &f[2], &f[3], &f[4], &f[5]));
    wear_set_piece(1, 1, true);
    wear_set_piece(3, 1, true);
    ASSERT_TRUE(item_set_flags(3, 1, &f[0], &f[1], &f[2], &f[3], &f[4], &f[5]));
    EXPECT_EQ(f[0], (1u << 16) | (1u << 17)); // piece 3's entries 0 and 1
    // Through the object's flags, unless the bonus calculation asks them to be left out.
    object_type o;
    object_prep(&o, 1);
    o.name1 = 1;
    u32 g[6];
    object_flags(&o, &g[0], &g[1], &g[2], &g[3], &g[4], &g[5]);
    // Piece 1 has i = 0, and two pieces are worn, so bits 0 and 1 are given: 1 + 2 = 3.
    EXPECT_EQ(g[0], 3u);
    skip_item_set_flags = 1;
    object_flags(&o, &g[0], &g[1], &g[2], &g[3], &g[4], &g[5]);
    EXPECT_EQ(g[0], 0u);
    // TearDown does not restore this global, so leaving it at 1 would hide set bonuses from later
    // tests.
    skip_item_set_flags = 0;
}

// A damaged count (0 with a piece still marked) never wraps, so no walk reads past the six entries.
TEST_F(item_sets_test, the_worn_count_never_wraps) {
    sets[1].arts[0].present = TRUE;
    sets[1].num_used = 0;
    EXPECT_TRUE(remove_set_piece(1, 1));
    EXPECT_EQ(sets[1].num_used, 0);
    ASSERT_FALSE(shown().empty());
    EXPECT_EQ(shown().front(), "ERROR!! s_ptr->num_use < 0");
    sets[1].num_used = 250;
    sets[1].arts[0].present = TRUE;
    u32 f[6] = {};
    EXPECT_TRUE(item_set_flags(1, 1, &f[0], &f[1], &f[2], &f[3], &f[4], &f[5]));
    EXPECT_EQ(f[0], 0x3Fu); // six entries at most
}

TEST_F(item_sets_test, one_point_buys_only_the_cheapest_realms) {
    rand_seed_state(9);
    Rand_quick = FALSE;
    std::set<int> bought;
    for (int i = 0; i < 300; i++) {
        object_type o;
        object_prep(&o, 1);
        // One point and no realm yet: the call has to turn that point into a realm, leaving pval2
        // at 0.
        o.pval2 = 1, o.pval3 = 0;
        object_gain_realm(&o, true);
        ASSERT_NE(o.pval3, 0);
        EXPECT_EQ(o.pval2, 0);
        for (int r = 0; r < SENTIENT_REALMS; r++)
            if (o.pval3 & (1 << r)) bought.insert(r);
    }
    // Equality checks both ways: no dearer realm was bought, and 300 tries were enough to meet all
    // three cheap ones.
    EXPECT_EQ(bought, (std::set<int>{0, 1, 3}));
    Rand_quick = TRUE;
}

TEST_F(item_sets_test, powers_come_only_from_what_a_realm_still_offers) {
    rand_seed_state(10);
    Rand_quick = FALSE;
    object_type o;
    object_prep(&o, 1);
    o.tval = TV_SWORD;
    o.pval3 = 1; // Fire
    // The sword already has every flag realm 0 lists, so there is nothing left to gain.
    o.art_flags1 = sentient_realms[0].flags1, o.art_flags2 = sentient_realms[0].flags2;
    o.art_flags3 = sentient_realms[0].flags3;
    object_type before = o;
    object_gain_power(&o, false);
    EXPECT_EQ(o.art_flags1, before.art_flags1);
    EXPECT_EQ(o.art_flags3, before.art_flags3);
    EXPECT_TRUE(shown().empty());
    // With one flag taken away again, it is the only power the realm can still give, so the result
    // doesn't depend on the draw.
    o.art_flags3 &= ~TR3_LITE1;
    object_gain_power(&o, true);
    EXPECT_TRUE(o.art_flags3 & TR3_LITE1);
    Rand_quick = TRUE;
}

TEST_F(item_sets_test, only_weapons_grow) {
    rand_seed_state(11);
    Rand_quick = FALSE;
    object_type mail;
    object_prep(&mail, 1);
    mail.tval = TV_HARD_ARMOR;
    object_type before = mail;
    for (int i = 0; i < 50; i++)
        object_gain_level(&mail);
    EXPECT_EQ(0, std::memcmp(&mail, &before, sizeof mail));
    object_type sword;
    object_prep(&sword, 1);
    sword.tval = TV_SWORD, sword.pval2 = 1;
    for (int i = 0; i < 50; i++)
        object_gain_level(&sword);
    // Fifty levels must raise the hit bonus at least once, while pval stays capped at 5.
    EXPECT_GT(sword.to_h, 0);
    EXPECT_LE(sword.pval, 5);
    Rand_quick = TRUE;
}

} // namespace
