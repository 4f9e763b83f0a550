// Tests of the item-set file: members by artifact, values and flags by pieces worn, and their bounds.
#include <gtest/gtest.h>

#include <string>

#include "datafile_support.h"
#include "gamedata/datafile.h"
#include "gamedata/object_info.h"
#include "object_files_support.h"

namespace {

// Sets name artifacts: kinds and eight artifacts are loaded first.
struct set_file : ::testing::Test {
    info_array_parse kinds{k_info_desc, &max_k_idx, 3};
    info_array_parse artifacts{a_info_desc, &max_a_idx, 12};
    info_array_parse sets{set_info_desc, &max_set_idx, 4};
    captured_messages messages;
    void SetUp() override {
        ASSERT_EQ(kinds.run("V:1.0.0\nN:1:Ring\nI:45:1:0\n"), 0);
        std::string text = "V:1.0.0\n";
        for (int i = 1; i <= 8; i++)
            text += "N:" + std::to_string(i) + ":Ring " + std::to_string(i) + "\nI:45:1:0\n";
        ASSERT_EQ(artifacts.run(text), 0);
    }
    int run(const std::string& body) { return sets.run("V:1.0.0\n" + body); }
};

TEST_F(set_file, members_and_piece_counts) {
    ASSERT_EQ(run("N:1:the Test Pair\n"
                  "D:Two rings \n"
                  "D:made to be worn together.\n"
                  "F:RES_FIRE\n"
                  "P:1:2:3\n"
                  "F:SLAY_ORC\n"
                  "P:1:3:4\n"
                  "P:2:1:5\n"
                  "F:RES_FIRE\n"),
              0);
    const set_type& s = set_info[1];
    EXPECT_EQ(sets.name(s.name), "the Test Pair");
    EXPECT_EQ(sets.text(s.desc), "Two rings made to be worn together.");
    EXPECT_EQ(s.num, 2);
    EXPECT_EQ(s.num_used, 0);
    EXPECT_EQ(s.arts[0].a_idx, 1);
    EXPECT_EQ(s.arts[0].pval[1], 3);
    EXPECT_EQ(s.arts[0].pval[2], 4);
    EXPECT_EQ(s.arts[0].pval[0], 0);
    // Before any P line the first member at one piece takes the flags.
    EXPECT_EQ(s.arts[0].flags2[0], 1u << 18);
    EXPECT_NE(s.arts[0].flags1[1], 0u);
    EXPECT_EQ(s.arts[1].a_idx, 2);
    EXPECT_EQ(s.arts[1].pval[0], 5);
    EXPECT_EQ(s.arts[1].flags2[0], 1u << 18);
}

TEST_F(set_file, the_same_artifact_twice_is_one_member) {
    ASSERT_EQ(run("N:1:A\nP:3:2:1\nP:3:3:2\n"), 0);
    EXPECT_EQ(set_info[1].num, 1);
    EXPECT_EQ(set_info[1].arts[0].pval[1], 1);
    EXPECT_EQ(set_info[1].arts[0].pval[2], 2);
}

// Six members of six piece counts: the parser once wrote past both.
TEST_F(set_file, members_and_pieces_stop_at_six) {
    std::string six = "N:1:A\n";
    for (int i = 1; i <= 6; i++)
        six += "P:" + std::to_string(i) + ":6:1\n";
    EXPECT_EQ(run(six), 0);
    EXPECT_EQ(set_info[1].num, 6);
    EXPECT_EQ(run(six + "P:7:1:1\n"), PARSE_ERROR_GENERIC);
    EXPECT_EQ(run("N:1:A\nP:1:7:1\n"), PARSE_ERROR_GENERIC);
    EXPECT_EQ(run("N:1:A\nP:1:0:1\n"), PARSE_ERROR_GENERIC);
}

// A member's artifact index is used to reach a_info: one that names nothing is an error naming the set.
TEST_F(set_file, a_member_must_be_a_loaded_artifact) {
    const char* bad[] = {"N:2:A\nP:0:1:1\n", "N:2:A\nP:-3:1:1\n", "N:2:A\nP:12:1:1\n"};
    for (const char* body : bad) {
        SCOPED_TRACE(body);
        EXPECT_EQ(run(body), PARSE_ERROR_OBSOLETE_FILE);
    }
    EXPECT_EQ(messages.texts.back(), "Set 2 names artifact 12, which does not exist.");
    // Artifact 9 is inside the array but no record fills it: an unused record, accepted.
    ASSERT_EQ(run("N:2:A\nP:9:1:1\n"), 0);
    ASSERT_EQ(run("N:2:A\nP:8:1:1\n"), 0);
    EXPECT_EQ(validate_set(2), 0);
    set_info[2].arts[0].a_idx = 40;
    EXPECT_EQ(validate_set(2), PARSE_ERROR_OBSOLETE_FILE);
    set_info[2].arts[0].a_idx = 8;
    set_info[2].num = 7;
    EXPECT_EQ(validate_set(2), PARSE_ERROR_OBSOLETE_FILE);
}

TEST_F(set_file, a_reopened_set_starts_empty) {
    ASSERT_EQ(run("N:1:A\nP:1:1:1\nP:2:1:1\nN:1:A\nP:3:1:1\n"), 0);
    EXPECT_EQ(set_info[1].num, 1);
    EXPECT_EQ(set_info[1].arts[0].a_idx, 3);
    EXPECT_EQ(set_info[1].arts[1].a_idx, 0);
}

TEST_F(set_file, a_reopened_set_extends_its_name) {
    ASSERT_EQ(run("N:1:Arms\nN:1: and Armour\nN:2:Lights\n"), 0);
    EXPECT_EQ(sets.name(set_info[1].name), "Arms and Armour");
    EXPECT_EQ(sets.name(set_info[2].name), "Lights");
}

TEST_F(set_file, errors) {
    struct error_case {
        const char* body;
        int code;
    };
    const error_case cases[] = {
        {"P:1:1:1\n", PARSE_ERROR_MISSING_RECORD_HEADER},
        {"N:1:A\nI:1:2:3\n", PARSE_ERROR_UNDEFINED_DIRECTIVE},
        {"N:1:A\nP:1:1\n", PARSE_ERROR_GENERIC},
        {"N:1:A\nF:NOT_A_FLAG\n", PARSE_ERROR_INVALID_FLAG},
        {"N:2:A\nN:1:B\n", PARSE_ERROR_NON_SEQUENTIAL_RECORDS},
        {"N:4:A\n", PARSE_ERROR_OBSOLETE_FILE},
    };
    for (const error_case& c : cases) {
        SCOPED_TRACE(c.body);
        EXPECT_EQ(run(c.body), c.code);
    }
}

} // namespace
