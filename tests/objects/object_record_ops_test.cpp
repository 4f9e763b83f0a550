// Making a record from its kind, the knowledge marks, and the checked kind and artifact accessors.
#include <gtest/gtest.h>

#include "objects/object_flags.h"
#include "objects/object_record.h"
#include "player/player_exp.h"
#include "support/object_fixture.h"

namespace {

// Checks how a record is filled from its kind, how the knowledge marks change it, and how records
// are told apart as artifacts. A test usually edits entries in the fixture's kind table, builds a
// record from one of them with object_prep, overrides a few fields and compares the outcome. Kind
// edits must come before the object_prep call that should see them. Table-driven cases name their
// row through SCOPED_TRACE, so a failure points at the input that caused it.
struct object_record_ops_test : testing::Test {
    object_fixture world;
};

TEST_F(object_record_ops_test, prep_copies_the_kind_and_marks_cursed_and_sentient_kinds) {
    object_kind& k = world.kinds[4];
    // -70000 does not fit in 16 bits, so it shows that pval is carried over at full width, while
    // 0x12345 is one hex digit too wide for pval2.
    k.tval = 23, k.sval = 17, k.pval = -70000, k.pval2 = 0x12345, k.weight = 130;
    k.to_h = 3, k.to_d = -4, k.to_a = 5, k.ac = 6, k.dd = 2, k.ds = 5, k.level = 25;
    object_type o;
    o.discount = 50; // anything left over must go
    object_prep(&o, 4);
    EXPECT_EQ(o.k_idx, 4);
    EXPECT_EQ(o.tval, 23);
    EXPECT_EQ(o.sval, 17);
    EXPECT_EQ(o.pval, -70000);
    EXPECT_EQ(o.pval2, 0x2345); // the low 16 bits
    EXPECT_EQ(o.weight, 130);
    EXPECT_EQ(o.to_h, 3);
    EXPECT_EQ(o.to_d, -4);
    EXPECT_EQ(o.to_a, 5);
    EXPECT_EQ(o.ac, 6);
    EXPECT_EQ(o.dd, 2);
    EXPECT_EQ(o.ds, 5);
    EXPECT_EQ(o.number, 1);
    EXPECT_EQ(o.discount, 0);
    EXPECT_EQ(o.ident, 0);
    EXPECT_EQ(o.elevel, 0);

    // The same record is prepared again without a wipe in between, so the second call must also
    // replace the 0x2345 left in pval2 by 1.
    k.flags3 = TR3_CURSED;
    k.flags4 = TR4_LEVELS;
    object_prep(&o, 4);
    EXPECT_EQ(o.ident, IDENT_CURSED);
    EXPECT_EQ(o.elevel, 3);
    // A record at elevel 3 starts with the experience in entry 2, one index lower. The literal 45
    // on the next line also pins the table entry itself.
    EXPECT_EQ(o.exp, player_exp[2]);
    EXPECT_EQ(o.exp, 45);
    EXPECT_EQ(o.pval2, 1);
    EXPECT_EQ(o.pval3, 0);
}

// An unknown kind leaves an empty record, which no caller can mistake for a made object.
TEST_F(object_record_ops_test, prep_of_a_kind_outside_the_table_leaves_the_record_empty) {
    // Index 0 is refused just like a negative index and those past the end.
    for (int k : {0, -1, 8, 500}) {
        SCOPED_TRACE(k);
        object_type o;
        // A nonzero count beforehand proves that the failed call clears the record instead of
        // merely leaving it alone.
        o.number = 9;
        object_prep(&o, k);
        EXPECT_EQ(o.k_idx, 0);
        EXPECT_EQ(o.number, 0);
    }
}

TEST_F(object_record_ops_test, knowing_clears_the_sense_and_marks_the_kind) {
    object_type o;
    object_prep(&o, 2);
    // IDENT_SENSE and IDENT_EMPTY must go once the object is known, but IDENT_CURSED must stay:
    // learning about a curse does not lift it.
    o.ident = IDENT_SENSE | IDENT_EMPTY | IDENT_CURSED;
    o.sense = SENSE_GOOD_LIGHT;
    object_known(&o);
    EXPECT_EQ(o.ident, IDENT_KNOWN | IDENT_CURSED);
    EXPECT_EQ(o.sense, SENSE_NONE);
    object_aware(&o);
    object_tried(&o);
    EXPECT_TRUE(world.kinds[2].aware);
    EXPECT_TRUE(world.kinds[2].tried);
    EXPECT_FALSE(world.kinds[3].aware);
    object_type empty = {};
    empty.k_idx = 900;
    object_aware(&empty); // out of the table: nothing is written
    object_tried(&empty);
}

TEST_F(object_record_ops_test, known_means_identified_or_aware_of_an_easy_kind) {
    struct {
        byte ident;
        bool easy, aware, known;
    } cases[] = {
        {0, false, false, false}, {IDENT_KNOWN, false, false, true}, {0, true, false, false},
        {0, true, true, true},    {0, false, true, false},
    };
    // An easy kind counts as known only when it is also aware. The third and fifth rows set one of
    // the two alone and stay unknown, while IDENT_KNOWN is enough without either.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.ident) << c.easy << c.aware);
        world.kinds[2].easy_know = c.easy;
        world.kinds[2].aware = c.aware;
        object_type o;
        object_prep(&o, 2);
        o.ident = c.ident;
        EXPECT_EQ(object_is_known(&o), c.known);
    }
}

TEST_F(object_record_ops_test, what_counts_as_an_artifact) {
    world.kinds[3].flags3 = TR3_NORM_ART;
    struct {
        const char* what;
        int k_idx;
        byte tval, name1;
        u16 art_name;
        bool artifact;
    } cases[] = {
        {"plain", 2, 23, 0, 0, false},     {"fixed", 2, 23, 1, 0, true},
        {"named random", 2, 23, 0, 7, true}, {"random record", 2, TV_RANDART, 0, 0, true},
        {"artifact kind", 3, 23, 0, 0, true}, {"unique corpse", 2, TV_CORPSE, ART_CORPSE_MARKER, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        object_type o;
        object_prep(&o, c.k_idx);
        // These fields are set after object_prep, which would otherwise overwrite tval with the
        // kind's own.
        o.tval = c.tval, o.name1 = c.name1, o.art_name = c.art_name;
        EXPECT_EQ(object_is_artifact(&o), c.artifact);
    }
}

// The corpse marker and indexes past a_info name no artifact record, so nothing reads or writes past it.
TEST_F(object_record_ops_test, the_artifact_accessor_refuses_what_names_no_record) {
    struct {
        byte tval, name1;
        bool found;
    } cases[] = {
        {23, 0, false}, {23, 1, true}, {23, 3, true}, {23, 4, false}, {23, 255, false},
        {TV_CORPSE, ART_CORPSE_MARKER, false}, {TV_CORPSE, 2, false},
    };
    // The tval matters as well as the index: name1 of 1 and 3 find a record on an ordinary object
    // and 4 is past the end, yet a corpse with name1 of 2 gets null.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.tval) << "/" << int(c.name1));
        object_type o = {};
        o.tval = c.tval, o.name1 = c.name1;
        artifact_type* a = object_artifact(&o);
        EXPECT_EQ(a != nullptr, c.found);
        if (a) {
            EXPECT_EQ(a, &world.artifacts[c.name1]);
        }
    }
}

TEST_F(object_record_ops_test, copy_and_wipe_move_every_field) {
    object_type a;
    object_prep(&a, 5);
    // The copy takes next_o_idx along with the rest, so b holds the same 3 as a until it is wiped.
    a.found_aux4 = 77, a.obvious_esp = 9, a.next_o_idx = 3;
    object_type b;
    object_copy(&b, &a);
    EXPECT_EQ(b.k_idx, 5);
    EXPECT_EQ(b.found_aux4, 77);
    EXPECT_EQ(b.obvious_esp, 9u);
    EXPECT_EQ(b.next_o_idx, 3);
    object_wipe(&b);
    EXPECT_EQ(b.k_idx, 0);
    EXPECT_EQ(b.found_aux4, 0);
    EXPECT_EQ(b.next_o_idx, 0);
}

} // namespace
