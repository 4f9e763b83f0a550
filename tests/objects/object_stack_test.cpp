// Which object pairs stack, and what the merge keeps.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "foundation/quarks.h"
#include "gamedata/options.h"
#include "objects/object_flags.h"
#include "objects/object_record.h"
#include "objects/object_stack.h"
#include "support/object_fixture.h"
#include "support/prepared_object.h"

namespace {

// Covers the life of a stack: whether two objects may join, what the joined record keeps, and how
// charges are divided when part of it is taken out. The pair table runs object_similar under
// chosen option settings, and the later tests call the merge and the split directly. Object kinds
// are indexes into the fixture's table, given their tvals in SetUp. The stacking options are
// globals, so they are saved when the fixture is built and put back in TearDown.
enum { K_POTION = 1, K_WAND, K_SWORD, K_ARROW, K_CHEST, K_RUNE, K_LITE, K_OTHER, K_COUNT };

struct object_stack_test : testing::Test {
    object_fixture world{10, K_COUNT};
    byte saved_allow = stack_allow_items, saved_notes = stack_force_notes, saved_costs = stack_force_costs;
    void SetUp() override {
        // Slot 0 is a filler that the loop skips. K_OTHER shares TV_POTION with K_POTION, so the
        // pair of different kinds is refused for its kind and not for its tval.
        byte tvals[K_COUNT] = {0,        TV_POTION, TV_WAND, TV_SWORD, TV_ARROW,
                               TV_CHEST, TV_RUNE1,  TV_LITE, TV_POTION};
        for (int k = 1; k < K_COUNT; k++)
            world.kinds[k].tval = tvals[k];
    }
    void TearDown() override {
        stack_allow_items = saved_allow, stack_force_notes = saved_notes, stack_force_costs = saved_costs;
    }
    object_type make(int k, int number = 1, bool known = false) { return prepared_object(k, number, known); }
};

struct pair_case {
    const char* what;
    // A callback fills both records when its row runs, so each row can build on make or arrows and
    // then change just the field it is about.
    std::function<void(object_type&, object_type&)> make;
    byte allow_items, force_notes, force_costs;
    bool similar;
};

TEST_F(object_stack_test, pairs) {
    u16 a = static_cast<u16>(quark_add("a")), b = static_cast<u16>(quark_add("b"));
    // Ten unidentified arrows on each side stack as they are, which makes them the baseline: a row
    // that alters one field shows the effect of that field alone.
    auto arrows = [&](object_type& o, object_type& j) { o = make(K_ARROW, 10), j = make(K_ARROW, 10); };
    const pair_case cases[] = {
        {"potions 60 and 39",
         [&](object_type& o, object_type& j) { o = make(K_POTION, 60), j = make(K_POTION, 39); }, 1, 1, 0,
         true},
        {"potions 60 and 40",
         [&](object_type& o, object_type& j) { o = make(K_POTION, 60), j = make(K_POTION, 40); }, 1, 1, 0,
         false},
        {"different kinds", [&](object_type& o, object_type& j) { o = make(K_POTION), j = make(K_OTHER); }, 1,
         1, 0, false},
        {"known wands of 3 and 4 charges",
         [&](object_type& o, object_type& j) {
             // Differing charges do not keep known wands apart, because the merge adds them up.
             o = make(K_WAND, 1, true), j = make(K_WAND, 1, true), o.pval = 3, j.pval = 4;
         },
         1, 1, 0, true},
        {"recharged wand and fresh one",
         [&](object_type& o, object_type& j) {
             o = make(K_WAND, 1, true), j = make(K_WAND, 1, true), o.art_flags4 = TR4_RECHARGED;
         },
         1, 1, 0, false},
        {"unknown wands", [&](object_type& o, object_type& j) { o = make(K_WAND), j = make(K_WAND); }, 1, 1,
         0, false},
        {"empty wands",
         [&](object_type& o, object_type& j) {
             // Unidentified wands normally stay apart, but once both are marked empty there is no
             // hidden charge count left to give away, and they may join.
             o = make(K_WAND), j = make(K_WAND), o.ident = j.ident = IDENT_EMPTY;
         },
         1, 1, 0, true},
        {"known swords, weapons may not stack",
         [&](object_type& o, object_type& j) { o = make(K_SWORD, 1, true), j = make(K_SWORD, 1, true); }, 0,
         1, 0, false},
        {"known swords, weapons may stack",
         [&](object_type& o, object_type& j) { o = make(K_SWORD, 1, true), j = make(K_SWORD, 1, true); }, 1,
         1, 0, true},
        {"known and unknown sword",
         [&](object_type& o, object_type& j) { o = make(K_SWORD, 1, true), j = make(K_SWORD); }, 1, 1, 0,
         false},
        {"unknown arrows", arrows, 1, 1, 0, true},
        {"arrows, one with an extra power",
         [&](object_type& o, object_type& j) { arrows(o, j), j.xtra1 = 2; }, 1, 1, 0, false},
        {"arrows inscribed a and b",
         [&](object_type& o, object_type& j) { arrows(o, j), o.note = a, j.note = b; }, 1, 1, 0, false},
        {"arrows inscribed and not, merging notes",
         [&](object_type& o, object_type& j) { arrows(o, j), o.note = a; }, 1, 1, 0, true},
        {"arrows inscribed and not", [&](object_type& o, object_type& j) { arrows(o, j), o.note = a; }, 1, 0,
         0, false},
        {"arrows discounted 10 and 0", [&](object_type& o, object_type& j) { arrows(o, j), o.discount = 10; },
         1, 1, 0, false},
        {"arrows discounted, merging costs",
         [&](object_type& o, object_type& j) { arrows(o, j), o.discount = 10; }, 1, 1, 1, true},
        {"arrows, one cursed", [&](object_type& o, object_type& j) { arrows(o, j), o.ident |= IDENT_CURSED; },
         1, 1, 0, false},
        {"chests",
         [&](object_type& o, object_type& j) { o = make(K_CHEST, 1, true), j = make(K_CHEST, 1, true); }, 1,
         1, 0, false},
        {"spell container",
         [&](object_type& o, object_type& j) {
             o = make(K_POTION), j = make(K_POTION), j.art_flags5 = TR5_SPELL_CONTAIN;
         },
         1, 1, 0, false},
        {"lights of different fuel",
         [&](object_type& o, object_type& j) {
             // One light has a timeout of 5 and the other keeps the value from make. The following
             // row gives both 5 and expects them to stack, so the timeout is what decides.
             o = make(K_LITE, 1, true), j = make(K_LITE, 1, true), o.timeout = 5;
         },
         1, 1, 0, false},
        {"lights of equal fuel",
         [&](object_type& o, object_type& j) {
             o = make(K_LITE, 1, true), j = make(K_LITE, 1, true), o.timeout = j.timeout = 5;
         },
         1, 1, 0, true},
        {"runes 60 and 39",
         [&](object_type& o, object_type& j) { o = make(K_RUNE, 60), j = make(K_RUNE, 39); }, 1, 1, 0, true},
        // Runes skip the common rules, but a merge past 99 would lose items, so it is refused.
        {"runes 60 and 60",
         [&](object_type& o, object_type& j) { o = make(K_RUNE, 60), j = make(K_RUNE, 60); }, 1, 1, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // All three options are set for each row, so no row depends on what the one before it left
        // behind.
        stack_allow_items = c.allow_items, stack_force_notes = c.force_notes,
        stack_force_costs = c.force_costs;
        object_type o, j;
        c.make(o, j);
        EXPECT_EQ(object_similar(&o, &j), c.similar);
    }
}

TEST_F(object_stack_test, the_merge_keeps_what_either_knew) {
    // The two records differ in knowledge on purpose: o is unidentified and marked empty, j is
    // identified. The result must be known, and the empty mark must go because the joined wands
    // hold 3 + 4 = 7 charges.
    object_type o = make(K_WAND, 1, false), j = make(K_WAND, 2, true);
    o.ident = IDENT_EMPTY | IDENT_STOREB;
    o.pval = 3, j.pval = 4;
    // The merged stack ends at 30, the higher of the two discounts.
    o.discount = 10, j.discount = 30;
    j.ident |= IDENT_MENTAL;
    // Only j carries an inscription, so o has to take it over instead of ending up without one.
    j.note = static_cast<u16>(quark_add("zap"));
    // The merge is called without asking object_similar first. It joins what it is given, so the
    // decision whether two objects belong together rests with the caller.
    object_absorb(&o, &j);
    EXPECT_EQ(o.number, 3);
    EXPECT_EQ(o.pval, 7);
    EXPECT_TRUE(o.ident & IDENT_KNOWN);
    EXPECT_FALSE(o.ident & IDENT_EMPTY);
    EXPECT_FALSE(o.ident & IDENT_STOREB);
    EXPECT_TRUE(o.ident & IDENT_MENTAL);
    EXPECT_EQ(o.note, j.note);
    EXPECT_EQ(o.discount, 30);

    // 90 + 9 reaches 99 exactly, the largest stack the pair table accepts.
    object_type p = make(K_POTION, 90), q = make(K_POTION, 9);
    object_absorb(&p, &q);
    EXPECT_EQ(p.number, 99);
    EXPECT_EQ(p.pval, 0); // charges join only for wands
}

// Every part taken out of a stack and the rest left in it hold the stack's charges between them, never
// more: a wand's pval is the whole stack's, a staff's (a potion's) its own.
TEST_F(object_stack_test, a_share_and_the_rest_hold_the_charges_once) {
    struct row {
        const char* what;
        int k_idx, number;
        s32 pval;
        bool split;
    } rows[] = {
        {"three wands", K_WAND, 3, 31, true},
        {"a full stack of wands", K_WAND, 99, 2000000000, true},
        {"wands of no charge", K_WAND, 4, 0, true},
        {"potions keep their own value", K_POTION, 5, 7, false},
    };
    for (const row& r : rows) {
        // The loop runs up to the full count, so taking the whole stack is covered as well as
        // taking a part.
        for (int amount = 1; amount <= r.number; amount++) {
            SCOPED_TRACE(std::string(r.what) + ", taking " + std::to_string(amount));
            object_type stack = make(r.k_idx, r.number);
            stack.pval = r.pval;
            // Splitting takes two steps: the first works out the share, the second takes the
            // share's charges off the stack. Without the second call the same charges would exist
            // twice. Neither step lowers stack.number, so the caller has to do that.
            const object_type share = object_stack_share(&stack, amount);
            object_stack_give_share(&stack, &share);
            EXPECT_EQ(share.number, amount);
            EXPECT_EQ(stack.number, r.number) << "the count is the caller's";
            if (r.split) {
                EXPECT_EQ(share.pval + stack.pval, r.pval);
                // Cross-multiplying avoids a rounded division. With 31 charges in three wands,
                // taking one allows at most 10, since 10 * 3 = 30 fits under 31 and 11 * 3 = 33
                // does not; the odd charge stays in the stack. The s64 casts are needed because
                // 2000000000 * 99 overflows 32 bits.
                EXPECT_LE(s64(share.pval) * r.number, s64(r.pval) * amount) << "more than its share";
            } else {
                // Nothing is divided here: the share and the stack both keep the full 7.
                EXPECT_EQ(share.pval, r.pval);
                EXPECT_EQ(stack.pval, r.pval);
            }
        }
    }
}

} // namespace
