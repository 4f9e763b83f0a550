// Tests of the object kind file: every line, its numbers and its errors.
#include <gtest/gtest.h>

#include "datafile_support.h"
#include "gamedata/datafile.h"
#include "gamedata/object_info.h"
#include "object_files_support.h"

namespace {

// Feeds lines of object kind text to the parser and checks either the fields of k_info or the
// returned code. The fixture sets the kind count to 20 and puts the version line before each body
// given to its run. A test may parse several texts in a row, because each run starts with a new
// context and acquires its buffers again.
struct kind_file : ::testing::Test {
    info_array_parse kinds{k_info_desc, &max_k_idx, 20};
    captured_messages messages;
    int run(const std::string& body) { return kinds.run("V:1.0.0\n" + body); }
};

TEST_F(kind_file, a_full_record_fills_every_field) {
    ASSERT_EQ(run("N:3:Short Sword\n"
                  "G:|:w\n"
                  "I:23:10:2:5\n"
                  "W:5:1:80:90\n"
                  "T:23:4\n"
                  "Z:FIRE breath\n"
                  "a:HARDCORE=BA_POIS_1\n"
                  "A:5/3:20/1\n"
                  "P:2:1d7:3:4:5\n"
                  "F:SLAY_ORC | RES_FIRE\n"
                  "f:SLAY_ORC\n"
                  "D:A plain blade.\n"),
              0);
    const object_kind& k = k_info[3];
    EXPECT_EQ(kinds.name(k.name), "Short Sword");
    EXPECT_EQ(kinds.text(k.text), "A plain blade.");
    EXPECT_EQ(k.d_char, '|');
    EXPECT_EQ(k.d_attr, 1);
    EXPECT_EQ(k.tval, 23);
    EXPECT_EQ(k.sval, 10);
    EXPECT_EQ(k.pval, 2);
    EXPECT_EQ(k.pval2, 5);
    EXPECT_EQ(k.level, 5);
    EXPECT_EQ(k.extra, 1);
    EXPECT_EQ(k.weight, 80);
    EXPECT_EQ(k.cost, 90);
    EXPECT_EQ(k.btval, 23);
    EXPECT_EQ(k.bsval, 4);
    EXPECT_EQ(k.power, 1);
    EXPECT_EQ(k.activate, 3);
    EXPECT_EQ(k.ac, 2);
    EXPECT_EQ(k.dd, 1);
    EXPECT_EQ(k.ds, 7);
    EXPECT_EQ(k.to_h, 3);
    EXPECT_EQ(k.to_d, 4);
    EXPECT_EQ(k.to_a, 5);
    EXPECT_EQ(k.flags2, 1u << 18); // RES_FIRE
    EXPECT_NE(k.flags1, 0u);
    // SLAY_ORC stands on both the F and the f line, RES_FIRE on F alone. So the first words agree,
    // while oflags2 stays 0 although flags2 has a bit.
    EXPECT_EQ(k.oflags1, k.flags1);
    EXPECT_EQ(k.oflags2, 0u);
}

TEST_F(kind_file, a_record_without_power_or_esp_keeps_none) {
    // An N line alone makes a valid record, with power set to -1 rather than left at 0.
    ASSERT_EQ(run("N:1:Ration\n"), 0);
    EXPECT_EQ(k_info[1].power, -1);
    EXPECT_EQ(k_info[1].esp, 0u);
}

TEST_F(kind_file, description_lines_join_with_one_space) {
    // A space is added between "First" and "second.", but not after a line that already ends in
    // one.
    ASSERT_EQ(run("N:1:A\nD:First\nD:second.\nN:2:B\nD:Ends in a space \nD:next.\n"), 0);
    EXPECT_EQ(kinds.text(k_info[1].text), "First second.");
    EXPECT_EQ(kinds.text(k_info[2].text), "Ends in a space next.");
}

TEST_F(kind_file, allocation_entries_take_depth_and_chance) {
    // An entry is a depth with an optional chance after a slash. A missing chance becomes 1, as
    // for 20, and one below 1 is raised to 1, as for 10/0 and 2/-4.
    ASSERT_EQ(run("N:1:A\nA:10/2:20\nN:2:B\nA:10/0\nN:3:C\nA:0/5:1/1:2/-4:3/9\n"), 0);
    EXPECT_EQ(k_info[1].locale[0], 10);
    EXPECT_EQ(k_info[1].chance[0], 2);
    EXPECT_EQ(k_info[1].locale[1], 20);
    EXPECT_EQ(k_info[1].chance[1], 1);
    EXPECT_EQ(k_info[2].chance[0], 1);
    const byte locale[4] = {0, 1, 2, 3}, chance[4] = {5, 1, 1, 9};
    for (int i = 0; i < 4; i++) {
        EXPECT_EQ(k_info[3].locale[i], locale[i]);
        EXPECT_EQ(k_info[3].chance[i], chance[i]);
    }
}

// The record has four allocation slots: a fifth entry once wrote past them.
TEST_F(kind_file, a_fifth_allocation_entry_is_refused) {
    EXPECT_EQ(run("N:1:A\nA:1:2:3:4:5\n"), PARSE_ERROR_GENERIC);
}

TEST_F(kind_file, the_info_line_has_three_forms) {
    find_spell_script spells;
    // Without a fourth part pval2 is 0. With SPELL= it takes what find_spell returns, so an
    // unknown name stores -1 and the parse still succeeds.
    ASSERT_EQ(run("N:1:A\nI:70:2:3\nN:2:B\nI:70:2:3:SPELL=Fire Bolt\nN:3:C\nI:70:2:3:SPELL=Nothing\n"), 0);
    EXPECT_EQ(k_info[1].pval2, 0);
    EXPECT_EQ(k_info[2].pval2, 7);
    EXPECT_EQ(k_info[3].pval2, -1);
}

TEST_F(kind_file, activation_lines) {
    find_spell_script spells;
    ASSERT_EQ(run("N:1:A\na:SPELL=Fire Bolt\nN:2:B\na:OTHER=x\n"), 0);
    // A spell is stored negated, 7 as -7, which keeps it apart from a positive activation such as
    // the 3 of BA_POIS_1. A key that is neither SPELL nor HARDCORE leaves 0.
    EXPECT_EQ(k_info[1].activate, -7);
    EXPECT_EQ(k_info[2].activate, 0);
    EXPECT_EQ(run("N:1:A\na:SPELL=Nonexistent\n"), PARSE_ERROR_GENERIC);
    EXPECT_EQ(run("N:1:A\na:HARDCORE=NO_SUCH_ACTIVATION\n"), PARSE_ERROR_GENERIC);
}

TEST_F(kind_file, an_unknown_spell_without_the_script_function_is_minus_one) {
    ASSERT_EQ(run("N:1:A\nI:70:2:3:SPELL=Fire Bolt\n"), 0);
    EXPECT_EQ(k_info[1].pval2, -1);
}

TEST_F(kind_file, errors) {
    struct error_case {
        const char* body;
        int code;
    };
    // Q reports a missing header before the first N line and an undefined directive after it.
    // Index 20 equals the count, so it is the first one refused. The first P row has five parts
    // but no dice in the second; the other has dice but is one part short.
    const error_case cases[] = {
        {"D:before any record\n", PARSE_ERROR_MISSING_RECORD_HEADER},
        {"Q:before any record\n", PARSE_ERROR_MISSING_RECORD_HEADER},
        {"N:1:A\nQ:what\n", PARSE_ERROR_UNDEFINED_DIRECTIVE},
        {"N:2:A\nN:2:B\n", PARSE_ERROR_NON_SEQUENTIAL_RECORDS},
        {"N:20:A\n", PARSE_ERROR_OBSOLETE_FILE},
        {"N:1:A\nI:1:2\n", PARSE_ERROR_GENERIC},
        {"N:1:A\nW:1:2:3\n", PARSE_ERROR_GENERIC},
        {"N:1:A\nT:1\n", PARSE_ERROR_GENERIC},
        {"N:1:A\nP:1:2:3:4:5\n", PARSE_ERROR_GENERIC},
        {"N:1:A\nP:1:1d2:3:4\n", PARSE_ERROR_GENERIC},
        {"N:1:A\nA:x\n", PARSE_ERROR_GENERIC},
        {"N:1:A\nZ:no such power\n", PARSE_ERROR_UNDEFINED_DIRECTIVE},
        {"N:1:A\nF:NO_SUCH_FLAG\n", PARSE_ERROR_INVALID_FLAG},
        {"N:1:A\nf:NO_SUCH_FLAG\n", PARSE_ERROR_INVALID_FLAG},
        {"N:1:A\nG:x\n", PARSE_ERROR_GENERIC},
    };
    for (const error_case& c : cases) {
        SCOPED_TRACE(c.body);
        EXPECT_EQ(run(c.body), c.code);
    }
}

TEST_F(kind_file, unknown_flags_are_named) {
    ASSERT_EQ(run("N:1:A\nF:NO_SUCH_FLAG\n"), PARSE_ERROR_INVALID_FLAG);
    // Stops the test here if no message came, since back() on an empty vector is undefined.
    ASSERT_FALSE(messages.texts.empty());
    EXPECT_EQ(messages.texts.back(), "Unknown object flag 'NO_SUCH_FLAG'.");
}

TEST_F(kind_file, a_record_may_come_from_an_included_file) {
    // The numbering runs on through the include: 1, then 2 from more.txt, then 3. The version line
    // is written out because this calls kinds.run directly.
    ASSERT_EQ(kinds.run("V:1.0.0\nN:1:A\n<:more.txt\nN:3:C\n", {{"more.txt", "N:2:B\nI:80:35:0\n"}}), 0);
    EXPECT_EQ(kinds.name(k_info[2].name), "B");
    EXPECT_EQ(k_info[2].tval, 80);
    EXPECT_EQ(kinds.name(k_info[3].name), "C");
}

} // namespace
