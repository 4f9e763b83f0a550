// Made random artifacts: the parts chosen for an object, the budget, pval cap, curse and names; the
// trigram word maker; the artifact scroll; the pre-named records' tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "foundation/quarks.h"
#include "foundation/random.h"
#include "gamedata/object_info.h"
#include "interface/savefile_names.h"
#include "objects/name_trigrams.h"
#include "objects/object_flags.h"
#include "objects/object_record.h"
#include "objects/random_artifacts.h"
#include "player/player_type.h"
#include "support/headless_session.h"
#include "support/key_script.h"
#include "support/object_fixture.h"
#include "support/shown_messages.h"

namespace {

// A part for swords (tval 23) of any sval: always taken once a candidate, at most once per artifact.
randart_part_type sword_part(s32 max_pval, s32 value) {
    randart_part_type p{};
    // Fills every tval entry with 255 first, so that the entries after the first match no sword.
    std::memset(p.tval, 255, sizeof p.tval);
    p.tval[0] = TV_SWORD, p.min_sval[0] = 0, p.max_sval[0] = 255;
    p.rarity = 0, p.mrarity = 1;
    p.max_pval = max_pval;
    // The sign of the value sorts parts into good and bad: a positive one is offered for good
    // artifacts, and 0 counts as bad.
    p.value = value;
    p.max = 1;
    p.power = -1;
    return p;
}

// Replaces the global part and power tables with small ones owned by the fixture, so that a test
// decides exactly which parts can be chosen. use_parts has to run before an artifact is made, and
// TearDown puts the old tables back before the fixture's own storage goes away.
struct randart_world : testing::Test {
    object_fixture world{20, 8};
    headless_session session;
    std::vector<randart_part_type> parts;
    randart_gen_type rolls[RANDART_GEN_MAX] = {};
    // Member initialisers run before SetUp, so these three hold the tables as they were before the
    // fixture swaps them.
    randart_part_type* saved_ra = ra_info;
    randart_gen_type* saved_gen = ra_gen;
    u16 saved_max_ra = max_ra_idx;
    void SetUp() override {
        shown_start();
        session.backend.set_script_end(headless_script_end::fail);
        player_record_wipe();
        player->lev = 10;
        // The tests that loop over seeds draw with this switch off; TearDown turns it on again.
        Rand_quick = FALSE;
        // One die with one side plus 9 is 10 on every roll, so the number of powers does not vary
        // with the seed.
        rolls[0] = randart_gen_type{.active = 1, .dice = 1, .sides = 1, .plus = 9}; // ten powers
        ra_gen = rolls;
        learn_names(randart_name_list);
    }
    void TearDown() override {
        Rand_quick = TRUE;
        ra_info = saved_ra, ra_gen = saved_gen, max_ra_idx = saved_max_ra;
        player_record_wipe();
        shown_stop();
    }
    void use_parts(std::vector<randart_part_type> p) {
        // ra_info only borrows the data, so the parts are kept in a member that outlives the call.
        // Replacing the vector may move its storage, so the pointer and the count must be set
        // again each time.
        parts = std::move(p);
        ra_info = parts.data();
        max_ra_idx = u16(parts.size());
    }
    static void learn_names(const char* text) {
        // The counts are cleared first, so that the model holds the given text alone and nothing
        // of the one learned before.
        std::memset(name_counts, 0, sizeof name_counts);
        std::memset(name_totals, 0, sizeof name_totals);
        build_name_trigrams(text);
    }
    static object_type sword() {
        object_type o;
        object_prep(&o, 1);
        return o;
    }
    // An art_name of 0 means unnamed and reads as an empty string.
    static std::string name_of(const object_type& o) { return o.art_name ? quark_str(o.art_name) : ""; }
    static bool said(const std::string& text) {
        std::vector<std::string> lines = shown();
        return std::find(lines.begin(), lines.end(), text) != lines.end();
    }
};

TEST_F(randart_world, a_part_is_refused_by_kind_pval_value_use_and_antagonist_flags) {
    struct row {
        const char* name;
        // Makes one change to a part, an object and a use count that otherwise fit together, so
        // each refusal has a single cause.
        void (*change)(randart_part_type& p, object_type& o, int& used);
        bool good;
        bool chosen;
    };
    // The pval cap is inclusive: an object with 3 is refused by a cap of 2 and accepted by a cap
    // of 3. Good and bad exclude each other, as a part of value 0 is refused when good is asked
    // for and taken when it is not.
    const row rows[] = {
        {"a fitting good part", [](randart_part_type&, object_type&, int&) {}, true, true},
        {"another tval", [](randart_part_type& p, object_type&, int&) { p.tval[0] = TV_BOOTS; }, true, false},
        {"sval outside the range", [](randart_part_type& p, object_type&, int&) { p.min_sval[0] = 5; }, true,
         false},
        {"pval above the part's cap",
         [](randart_part_type& p, object_type& o, int&) { p.max_pval = 2, o.pval = 3; }, true, false},
        {"pval at the part's cap",
         [](randart_part_type& p, object_type& o, int&) { p.max_pval = 3, o.pval = 3; }, true, true},
        {"a bad part asked for good", [](randart_part_type& p, object_type&, int&) { p.value = 0; }, true,
         false},
        {"a bad part asked for bad", [](randart_part_type& p, object_type&, int&) { p.value = 0; }, false,
         true},
        {"taken as often as it may be", [](randart_part_type&, object_type&, int& used) { used = 1; }, true,
         false},
        {"an antagonist flag already held",
         [](randart_part_type& p, object_type& o, int&) {
             // The part lists in aflags2 what it cannot live with, and the object already has that
             // flag in art_flags2.
             p.aflags2 = TR2_RES_FIRE, o.art_flags2 = TR2_RES_FIRE;
         },
         true, false},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        randart_part_type p = sword_part(10, 5);
        object_type o = sword();
        int used = 0;
        r.change(p, o, used);
        // use_parts stores a copy, so the row's change must be made before this call.
        use_parts({p});
        int out = -1;
        EXPECT_EQ(choose_randart_part(&out, &o, r.good, &used), r.chosen);
        // On success the part's index is written and its use count goes from 0 to 1, which is what
        // later stops it at p.max. After a refusal, out is not looked at.
        if (r.chosen) {
            EXPECT_EQ(out, 0);
            EXPECT_EQ(used, 1);
        }
    }
}

TEST_F(randart_world, a_deeper_part_is_tried_one_time_in_its_level_difference) {
    randart_part_type p = sword_part(10, 5);
    p.level = 20; // ten above the player: 1 in 10 per try, 10 tries for one candidate
    use_parts({p});
    int chosen = 0;
    // Missing ten tries at 1 in 10 has a chance of about 0.35, so roughly 130 of the 200 seeds
    // should succeed. The checks only rule out never and always, which leaves room for the luck of
    // the seeds.
    for (u32 seed = 1; seed <= 200; seed++) {
        rand_seed_state(seed);
        object_type o = sword();
        int used = 0, out;
        chosen += choose_randart_part(&out, &o, true, &used);
    }
    EXPECT_GT(chosen, 0);
    EXPECT_LT(chosen, 200);
}

TEST_F(randart_world, the_smallest_chosen_cap_limits_pval_and_every_artifact_ignores_the_elements) {
    struct row {
        const char* name;
        std::vector<s32> caps; // one part per cap, all of them chosen within ten powers
        s32 start, low, high;
    };
    // A cap of 0 means that the part has no say over pval, not a limit of zero. With 5, 3 and 0
    // the limit is therefore 3 and the pval lies in 1 to 3, and with 0 alone it stays at its
    // start.
    const row rows[] = {
        {"the smallest non-zero cap", {5, 3, 0}, 0, 1, 3},
        {"a cap of 0 leaves it alone", {0}, 0, 0, 0},
        {"one cap", {7}, 0, 1, 7},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        std::vector<randart_part_type> p;
        for (s32 cap : r.caps)
            p.push_back(sword_part(cap, 5));
        // Set on one part only, to show that the flags of a chosen part reach the artifact. Ten
        // powers are enough to take every part in a row, so this one is among them.
        p[0].flags2 = TR2_RES_POIS;
        use_parts(p);
        // The pval is rolled, so the bounds are tried with many seeds.
        for (u32 seed = 1; seed <= 30; seed++) {
            rand_seed_state(seed);
            object_type o = sword();
            o.pval = r.start;
            o.name2 = 1; // an ego loses its ego
            ASSERT_TRUE(create_artifact(&o, true, false));
            EXPECT_GE(o.pval, r.low);
            EXPECT_LE(o.pval, r.high);
            EXPECT_TRUE(o.art_flags2 & TR2_RES_POIS);
            u32 ignore = TR3_IGNORE_ACID | TR3_IGNORE_ELEC | TR3_IGNORE_FIRE | TR3_IGNORE_COLD;
            EXPECT_EQ(o.art_flags3 & ignore, ignore);
            EXPECT_EQ(o.name2, 0);
            EXPECT_TRUE(object_is_artifact(&o));
        }
    }
    // An object no part fits still becomes an artifact that ignores the elements.
    use_parts({});
    object_type o = sword();
    // The last argument asks for a generated name, so no keys are needed and the name must not be
    // empty.
    ASSERT_TRUE(create_artifact(&o, false, true));
    EXPECT_TRUE(o.art_flags3 & TR3_IGNORE_FIRE);
    EXPECT_NE(name_of(o), "");
}

TEST_F(randart_world, only_an_artifact_not_made_by_the_player_may_come_out_cursed) {
    use_parts({sword_part(10, 5)});
    int cursed = 0;
    for (u32 seed = 1; seed <= 300; seed++) {
        // Both ways start from the same seed, so a_scroll is the only difference between the two
        // runs.
        for (bool a_scroll : {false, true}) {
            rand_seed_state(seed);
            object_type o = sword();
            // Starts above zero, so that the negative value expected of a cursed sword must come
            // from the curse.
            o.to_h = 3;
            create_artifact(&o, a_scroll, false);
            // Counts only when the flag and the ident bit are both set.
            bool heavy = (o.art_flags3 & TR3_HEAVY_CURSE) && (o.ident & IDENT_CURSED);
            if (a_scroll) {
                EXPECT_FALSE(heavy) << seed;
            } else if (heavy) {
                cursed++;
                EXPECT_LT(o.to_h, 0);
            }
        }
    }
    // At least one seed must give a curse, or the check on to_h would never have run.
    EXPECT_GT(cursed, 0);
}

TEST_F(randart_world, the_player_names_an_artifact_or_leaves_it_named_after_the_character) {
    use_parts({sword_part(10, 5)});
    std::strcpy(player_name, "Aldis");
    // With "called '" in front and the closing quote, 80 letters would make 89 characters, ten
    // more than a name can hold.
    const std::string long_answer(80, 'x');
    struct row {
        const char* name;
        std::string keys;
        std::string expected;
    };
    // Every script opens with an Escape that is spent before the name is asked for, which is why
    // the cancelled row needs two.
    const row rows[] = {
        {"typed", "{Escape}Starfall\r", "called 'Starfall'"},
        {"cancelled", "{Escape}{Escape}", "of 'Aldis'"},
        {"too long", "{Escape}" + long_answer + "\r", ""},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        object_type o = sword();
        test_keys::type_each(session.backend, r.keys);
        ASSERT_TRUE(create_artifact(&o, true, true));
        if (r.expected.empty()) {
            // "called '" and the longest answer and "'" are held to a name's room of 79 characters.
            EXPECT_EQ(name_of(o).rfind("called 'xxxx", 0), 0u);
            EXPECT_LE(name_of(o).size(), 79u);
        } else {
            EXPECT_EQ(name_of(o), r.expected);
        }
        // Naming makes no difference here: the object is fully identified even when the prompt is
        // cancelled.
        EXPECT_TRUE(o.ident & IDENT_MENTAL);
        EXPECT_TRUE(o.ident & IDENT_KNOWN);
    }
}

TEST_F(randart_world, generated_names_are_words_of_five_to_nine_letters_with_a_vowel) {
    use_parts({});
    for (u32 seed = 1; seed <= 300; seed++) {
        SCOPED_TRACE(seed);
        rand_seed_state(seed);
        std::string w = make_randart_word();
        ASSERT_GE(w.size(), 5u);
        ASSERT_LE(w.size(), 9u);
        EXPECT_TRUE(w[0] >= 'A' && w[0] <= 'Z');
        // Starts at the second letter, as the first is a capital. That is also why the vowel
        // search below covers both cases.
        EXPECT_TRUE(std::all_of(w.begin() + 1, w.end(), [](char c) { return c >= 'a' && c <= 'z'; }));
        EXPECT_NE(w.find_first_of("aeiouAEIOU"), std::string::npos);
        object_type o = sword();
        create_artifact(&o, false, true);
        std::string name = name_of(o);
        // A generated name takes one of two forms, "of" followed by the word or the word alone in
        // single quotes.
        EXPECT_TRUE(name.rfind("of ", 0) == 0 || (name.front() == '\'' && name.back() == '\'')) << name;
    }
}

TEST_F(randart_world, a_model_that_cannot_give_a_fitting_word_still_ends) {
    // Each of these models never yields 5 to 9 letters with a vowel: the maker gives up with its own word.
    for (const char* text :
         {"", "aaaaaaaaaaaaaaaaaaaaaaaa", "xyz\nbrr\nkt", "\xc3\xa9\xc3\xa8\xc3\xa0\xc3\xaf\xc3\xb6"}) {
        SCOPED_TRACE(text);
        learn_names(text);
        // Coming back at all is half of the test: the search for a fitting word must stop after a
        // limited number of tries.
        EXPECT_STREQ(make_randart_word(), "Nameless");
    }
    // Only ASCII letters count: a locale's other letters separate words.
    learn_names("caf\xe9 ok \xc3\xa9t\xc3\xa9");
    // Index 26 lies just past the letters 0 to 25 and stands for a word boundary, so the total for
    // two boundaries in a row counts the words begun.
    EXPECT_EQ(name_totals[26][26], 3); // "caf", "ok", "t"
}

TEST_F(randart_world, the_scroll_on_a_stack_of_three_keeps_one_and_makes_it_the_artifact) {
    use_parts({sword_part(10, 5)});
    // Points at the pack slot itself. The scroll works on the object in place, so the checks below
    // read its new state through the same pointer.
    object_type* o = &player->inventory_real[0];
    object_prep(o, 1);
    o->number = 3;
    // The a chooses slot 0, and the rest answers the naming as in the test of typed names.
    test_keys::type_each(session.backend, "a{Escape}Dawnbringer\r");
    ASSERT_TRUE(artifact_scroll());
    EXPECT_TRUE(said("Not enough enough energy to enchant more than one object!"));
    bool destroyed = false;
    // The object's description in the middle of the line is left open; only the count, 3 - 1 = 2,
    // and the ending are compared.
    for (const std::string& l : shown())
        destroyed |= l.rfind("2 of your ", 0) == 0 && l.find(" were destroyed!") != std::string::npos;
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(o->number, 1);
    EXPECT_EQ(name_of(*o), "called 'Dawnbringer'");
    EXPECT_EQ(o->found, OBJ_FOUND_SELFMADE);
    // Read again on what is now an artifact: refused, the scroll still used.
    shown_clear();
    // No name follows the letter, since the refusal comes before naming.
    test_keys::type_each(session.backend, "a");
    EXPECT_TRUE(artifact_scroll());
    EXPECT_TRUE(said("The enchantment failed."));
    bool refused = false;
    for (const std::string& l : shown())
        refused |= l.find(" is already an artifact!") != std::string::npos;
    EXPECT_TRUE(refused);
    // Nothing to choose: false.
    player_record_wipe();
    // The wiped player carries nothing, so there is no object to enchant. False tells this case
    // from the failed enchantment above, which still returned true.
    EXPECT_FALSE(artifact_scroll());
}

TEST(random_artifact_tables, activation_rows_and_records_are_read_through_checked_accessors) {
    // The recharge is held in tenths of the turns named here, so the stored value lies from 800 to
    // 809.
    EXPECT_EQ(randart_activation_recharge(50) / 10, 80u); // light absorption: every 80 turns
    // Rows 13 and 43 lead to the same activation and must agree on the recharge as well.
    EXPECT_EQ(randart_activation_index(13), randart_activation_index(43));
    EXPECT_EQ(randart_activation_recharge(13), randart_activation_recharge(43));
    // One below the first row, one past the last and one far beyond: each gives 0 instead of
    // reading outside the table.
    for (int row : {-1, RANDART_ACTIVATIONS, 1000}) {
        EXPECT_EQ(randart_activation_index(row), 0) << row;
        EXPECT_EQ(randart_activation_recharge(row), 0u) << row;
    }
    // The last valid index is MAX_RANDARTS - 1; an index past either end gives a null pointer,
    // which callers have to expect.
    EXPECT_NE(random_artifact_at(MAX_RANDARTS - 1), nullptr);
    EXPECT_EQ(random_artifact_at(MAX_RANDARTS), nullptr);
    EXPECT_EQ(random_artifact_at(-1), nullptr);
}

} // namespace
