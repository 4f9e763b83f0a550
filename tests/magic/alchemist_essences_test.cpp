// Checking, taking and extracting a recipe's essences on a small pack.
#include <gtest/gtest.h>

#include <vector>

#include "gamedata/object_info.h"
#include "magic/alchemist_artifacts.h"
#include "magic/alchemist_recipes.h"
#include "objects/object_flags.h"
#include "objects/object_record.h"
#include "objects/pack.h"
#include "player/player_type.h"
#include "player/skills.h"
#include "support/object_fixture.h"
#include "support/skill_values.h"

namespace {

// The first kind after the essence kinds 1 to 18 that SetUp() marks, so the thing being made or
// taken apart is never itself counted as an essence kind.
constexpr int POTION_KIND = 19;
constexpr int POTION_SVAL = 7;

// Each test loads its own recipe rows with use(), fills the pack slots by hand with carry(), calls
// the alchemy function and reads the result back with stacks(). The recipe table and the pack are
// globals, so the fixture saves the table pointers and wipes the slots around every test. Tests
// name an essence by one number, used as a kind index in carry() and as an sval in stacks(), so
// they depend on kind k having sval k.
struct alchemist_essences_test : testing::Test {
    object_fixture world{10, 20};
    skill_values skills;
    std::vector<alchemist_recipe> recipes;
    // Member initialisers run when the fixture is built, before a test can call use(), so these
    // two hold the table as it was before the test.
    alchemist_recipe* saved_al = al_info;
    u16 saved_max_al = max_al_idx;

    void SetUp() override {
        for (int k = 1; k <= 18; k++)
            world.kinds[size_t(k)].tval = TV_BATERIE;
        world.kinds[POTION_KIND].tval = TV_POTION;
        world.kinds[POTION_KIND].sval = POTION_SVAL;
        clear_pack();
    }
    // The fixture's recipes vector dies after this, so al_info must stop pointing into it here.
    void TearDown() override {
        clear_pack();
        al_info = saved_al, max_al_idx = saved_max_al;
    }
    // The loop covers the whole array, worn slots included, so an aid put on by wear_aid() goes
    // too. The count has to return to 0 because carry() uses it as the index of the next free
    // slot.
    void clear_pack() {
        for (auto& o : player->inventory_real)
            object_wipe(&o);
        pack_item_count = 0;
    }
    // The rows are moved into the member because al_info keeps a bare pointer to them after this
    // call returns. A second call replaces the earlier table, and both globals are set again
    // because the storage and the row count may have changed.
    void use(std::vector<alchemist_recipe> rows) {
        recipes = std::move(rows);
        al_info = recipes.data(), max_al_idx = u16(recipes.size());
    }
    void carry(int essence, int number) {
        object_type o;
        object_prep(&o, essence);
        o.number = byte(number);
        o.ident |= IDENT_KNOWN;
        // Each stack in its own slot, as stacks that did not merge.
        player->inventory_real[pack_item_count++] = o;
    }
    // Only name1 makes this the aid; the potion kind beneath it is just a convenient base. Call it
    // after clear_pack(), which would wipe it.
    void wear_aid() {
        object_type& light = player->inventory_real[INVEN_LITE];
        object_prep(&light, POTION_KIND);
        light.name1 = ART_ALCHEMY_AID;
    }
    // The pieces of that essence in each pack stack, in pack order.
    std::vector<int> stacks(int essence) {
        std::vector<int> found;
        // The overflow slot at INVEN_PACK is left out, which is why the overflow test reads that
        // slot directly. Wiped slots have k_idx 0 and are skipped, so a stack used up completely
        // gives no entry rather than a 0.
        for (int i = 0; i < INVEN_PACK; i++) {
            const object_type& o = player->inventory_real[i];
            if (o.k_idx && o.sval == essence) found.push_back(o.number);
        }
        return found;
    }
};

// A recipe is all the rows sharing one tval and sval, and every essence must come whole from a
// single stack. With 5 of essence 5 and 1 of essence 7 needed, a stack of 6 leaves 1 and the
// single 7 disappears, while two stacks of 3 fail although they add up to 6.
TEST_F(alchemist_essences_test, check_and_consume_need_each_essence_in_one_stack) {
    struct row {
        const char* what;
        std::vector<std::pair<int, int>> pack; // essence, pieces
        bool makeable;
        std::vector<int> fire_after, life_after; // stacks left after consuming
    } rows[] = {
        {"enough in one stack each", {{5, 6}, {7, 1}}, true, {1}, {}},
        {"two stacks of 3 never meet 5", {{5, 3}, {5, 3}, {7, 1}}, false, {3, 3}, {1}},
        {"the second essence missing", {{5, 9}}, false, {9}, {}},
        {"the larger stack found after a short one", {{5, 2}, {5, 5}, {7, 2}}, true, {2}, {1}},
    };
    use({{.essence = 5, .tval = TV_POTION, .sval = POTION_SVAL, .qty = 5},
         {.essence = 7, .tval = TV_POTION, .sval = POTION_SVAL, .qty = 1}});
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        clear_pack();
        for (auto [essence, number] : r.pack)
            carry(essence, number);
        EXPECT_EQ(alchemist_essences(TV_POTION, POTION_SVAL, 0, ALCHEMIST_CHECK, false), r.makeable);
        // This runs on the same pack as the check above, so it also proves that checking took
        // nothing: a makeable row could not leave the expected stacks if pieces had already gone.
        EXPECT_EQ(alchemist_essences(TV_POTION, POTION_SVAL, 0, ALCHEMIST_CONSUME, false), r.makeable);
        // A recipe short of one essence takes none of the others.
        EXPECT_EQ(stacks(5), r.fire_after);
        EXPECT_EQ(stacks(7), r.life_after);
    }
}

// The essence scans stopped before the pack's overflow slot, so essences sitting there were neither
// counted nor taken.
TEST_F(alchemist_essences_test, essences_in_the_overflow_slot_count_and_are_taken) {
    constexpr int MAGIC_ESSENCE = 12;
    use({{.essence = 5, .tval = TV_POTION, .sval = POTION_SVAL, .qty = 2}});
    struct row {
        const char* what;
        int essence;
        // Lambdas without captures fit a plain function pointer, and they put off the call until
        // the loop has filled the overflow slot.
        bool (*spend)();
        int left; // pieces left in the overflow slot
    } rows[] = {
        {"a recipe checked", 5,
         [] { return alchemist_essences(TV_POTION, POTION_SVAL, 0, ALCHEMIST_CHECK, false); }, 3},
        {"a recipe made", 5,
         [] { return alchemist_essences(TV_POTION, POTION_SVAL, 0, ALCHEMIST_CONSUME, true); }, 1},
        {"magic essences spent", MAGIC_ESSENCE, [] { return alchemist_use_magic_essences(2); }, 1},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        clear_pack();
        // The slot is filled directly and pack_item_count stays 0, so the pieces are found only if
        // the scan reaches this slot whatever the count says. Of the 3 pieces, a check leaves 3
        // and spending 2 leaves 1.
        object_type& overflow = player->inventory_real[INVEN_PACK];
        object_prep(&overflow, r.essence);
        overflow.number = 3;
        overflow.ident |= IDENT_KNOWN;
        EXPECT_TRUE(r.spend());
        EXPECT_EQ(overflow.number, r.left);
    }
}

// Rows with tval 1 are keyed by ego number in sval, not by an object kind.
TEST_F(alchemist_essences_test, a_thing_without_recipe_matches_nothing) {
    use({{.essence = 5, .tval = TV_POTION, .sval = POTION_SVAL, .qty = 1},
         {.essence = 6, .tval = 1, .sval = 12, .qty = 1}});
    carry(5, 9);
    carry(6, 9);
    EXPECT_FALSE(alchemist_essences(TV_POTION, POTION_SVAL + 1, 0, ALCHEMIST_CHECK, false));
    // A plain number as the mode asks for extraction from that many objects, and it fails in the
    // same way when no row matches.
    EXPECT_FALSE(alchemist_essences(TV_POTION, POTION_SVAL + 1, 0, 2, false));
    // No row names swords, so the match can only come from ego 12 and the tval 1 row; ego 13 on
    // the next line has no such row.
    EXPECT_TRUE(alchemist_essences(TV_SWORD, 3, 12, ALCHEMIST_CHECK, false));
    EXPECT_FALSE(alchemist_essences(TV_SWORD, 3, 13, ALCHEMIST_CHECK, false));
    EXPECT_EQ(stacks(5), std::vector<int>{9});
}

// The total is qty times the number of objects: 60 × 5 = 300, which is three stacks of 99 and one
// of 3. An 8-bit count would have kept only 300 - 256 = 44.
TEST_F(alchemist_essences_test, extraction_with_the_aid_gives_the_whole_count_in_stacks_of_99) {
    struct row {
        const char* what;
        int qty, mode;
        std::vector<int> made;
    } rows[] = {
        {"one object", 2, 1, {2}},
        {"several objects", 2, 5, {10}},
        // qty × mode once passed the stack limit and wrapped the 8-bit count.
        {"past the stack limit", 60, 5, {99, 99, 99, 3}},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        use({{.essence = 4, .tval = TV_POTION, .sval = POTION_SVAL, .qty = byte(r.qty)}});
        // Extraction without the aid is random, so one good result would prove little; the aid has
        // to give the full count on each attempt. The pack is cleared each time so that essences
        // from earlier attempts don't add to the stacks.
        for (int attempt = 0; attempt < 8; attempt++) {
            clear_pack();
            wear_aid();
            EXPECT_TRUE(alchemist_essences(TV_POTION, POTION_SVAL, 0, r.mode, false));
            EXPECT_EQ(stacks(4), r.made);
        }
    }
}

// No aid is worn, so the yield may be whole, halved or cut to a third: 6 gives 6, 3 or 2, and 1
// gives 1 or 0. The sixty attempts are there to let both a reduced and an empty result turn up.
TEST_F(alchemist_essences_test, extraction_at_low_skill_sometimes_halves_or_thirds_and_makes_nothing_from_0) {
    use({{.essence = 4, .tval = TV_POTION, .sval = POTION_SVAL, .qty = 6},
         {.essence = 9, .tval = TV_POTION, .sval = POTION_SVAL, .qty = 1}});
    bool reduced = false, none = false;
    for (int attempt = 0; attempt < 60; attempt++) {
        clear_pack();
        // The call reports success even on attempts where the single essence 9 comes to nothing.
        EXPECT_TRUE(alchemist_essences(TV_POTION, POTION_SVAL, 0, 1, false));
        std::vector<int> six = stacks(4), one = stacks(9);
        // This has to be an ASSERT, since the lines below read six[0] and an empty vector has no
        // such element.
        ASSERT_EQ(six.size(), 1u);
        EXPECT_TRUE(six[0] == 6 || six[0] == 3 || six[0] == 2) << six[0];
        reduced |= six[0] < 6;
        // A single essence divided comes to 0: no empty stack is made.
        EXPECT_LE(one.size(), 1u);
        none |= one.empty();
    }
    EXPECT_TRUE(reduced);
    EXPECT_TRUE(none);
}

TEST_F(alchemist_essences_test, recipes_exist_for_kinds_and_for_device_kinds_with_an_ego) {
    use({{.essence = 4, .tval = TV_POTION, .sval = POTION_SVAL, .qty = 1},
         {.essence = 4, .tval = TV_WAND, .sval = 3, .qty = 1},
         {.essence = 4, .tval = 1, .sval = 12, .qty = 1}});
    EXPECT_TRUE(alchemist_recipe_exists(TV_POTION, POTION_SVAL, 0, false));
    EXPECT_FALSE(alchemist_recipe_exists(TV_POTION, POTION_SVAL, 0, true));
    // Asking for tval 1 and sval 12 as if they were a kind finds nothing, though a row holds just
    // those numbers: ego rows are reached only through the ego argument, as on the next line.
    EXPECT_FALSE(alchemist_recipe_exists(1, 12, 0, false));
    EXPECT_TRUE(alchemist_recipe_exists(TV_SWORD, 1, 12, false));
    // Ego 40 has no row of its own. The wand is still found through its kind row, but the potion
    // on the next line, which also has a kind row, is not.
    EXPECT_TRUE(alchemist_recipe_exists(TV_WAND, 3, 40, false));
    EXPECT_FALSE(alchemist_recipe_exists(TV_POTION, POTION_SVAL, 40, false));
}

} // namespace
