// Tests of the artifact file: every line, the artifact's kind, and its errors.
#include <gtest/gtest.h>

#include "datafile_support.h"
#include "gamedata/datafile.h"
#include "gamedata/object_info.h"
#include "object_files_support.h"

namespace {

// Artifacts rest on kinds: two are loaded first.
struct artifact_file : ::testing::Test {
    info_array_parse kinds{k_info_desc, &max_k_idx, 5};
    info_array_parse artifacts{a_info_desc, &max_a_idx, 10};
    captured_messages messages;
    void SetUp() override { ASSERT_EQ(kinds.run("V:1.0.0\nN:1:Sword\nI:23:17:0\nN:2:Light\nI:39:3:0\n"), 0); }
    int run(const std::string& body) { return artifacts.run("V:1.0.0\n" + body); }
};

const u32 ignore_bits = 0xFu << 20;

TEST_F(artifact_file, a_full_record_fills_every_field) {
    find_spell_script spells;
    ASSERT_EQ(run("N:1:the Blade of Tests\n"
                  "I:23:17:3\n"
                  "W:30:12:130:40000\n"
                  "P:0:3d5:10:12:2\n"
                  "Z:teleport\n"
                  "F:RES_FIRE | ACTIVATE\n"
                  "f:RES_FIRE\n"
                  "a:SPELL=Fire Bolt\n"
                  "D:A blade \n"
                  "D:made for tests.\n"),
              0);
    const artifact_type& a = a_info[1];
    EXPECT_EQ(artifacts.name(a.name), "the Blade of Tests");
    EXPECT_EQ(artifacts.text(a.text), "A blade made for tests.");
    EXPECT_EQ(a.tval, 23);
    EXPECT_EQ(a.sval, 17);
    EXPECT_EQ(a.pval, 3);
    EXPECT_EQ(a.level, 30);
    EXPECT_EQ(a.rarity, 12);
    EXPECT_EQ(a.weight, 130);
    EXPECT_EQ(a.cost, 40000);
    EXPECT_EQ(a.dd, 3);
    EXPECT_EQ(a.ds, 5);
    EXPECT_EQ(a.to_h, 10);
    EXPECT_EQ(a.to_d, 12);
    EXPECT_EQ(a.to_a, 2);
    EXPECT_EQ(a.power, 4);
    EXPECT_EQ(a.flags2, 1u << 18);
    EXPECT_EQ(a.oflags2, 1u << 18);
    EXPECT_EQ(a.flags3, ignore_bits | (1u << 24));
    EXPECT_EQ(a.activate, -7);
    EXPECT_EQ(a.esp, 0u);
}

TEST_F(artifact_file, every_artifact_ignores_the_elements) {
    ASSERT_EQ(run("N:2:the Lamp\nI:39:3:0\n"), 0);
    EXPECT_EQ(a_info[2].flags3, ignore_bits);
    EXPECT_EQ(a_info[2].power, -1);
}

TEST_F(artifact_file, an_artifact_of_no_kind_is_refused_by_name) {
    EXPECT_EQ(run("N:3:the Nothing\nI:23:99:0\n"), PARSE_ERROR_UNDEFINED_DIRECTIVE);
    ASSERT_FALSE(messages.texts.empty());
    EXPECT_EQ(messages.texts.back(), "Artifact 3 is of tval 23 and sval 99, which no object kind has.");
}

// A record is checked once it is read too, so a kind that went away is caught, not indexed.
TEST_F(artifact_file, the_kind_check_runs_on_every_record) {
    ASSERT_EQ(run("N:1:the Blade\nI:23:17:0\n"), 0);
    EXPECT_EQ(validate_artifact(1), 0);
    a_info[1].sval = 99;
    EXPECT_EQ(validate_artifact(1), PARSE_ERROR_UNDEFINED_DIRECTIVE);
    a_info[1].sval = 17;
    a_info[1].power = 5000;
    EXPECT_EQ(validate_artifact(1), PARSE_ERROR_OBSOLETE_FILE);
}

// Regression: the kind check asked for the kind of tval 0 and sval 0, which an unused k_info slot
// matches, so an artifact without an I line passed only when k_info had a slot to spare, and I:0:0
// named a kind that does not exist.
TEST(artifact_file_kinds, the_kind_check_does_not_depend_on_a_spare_kind_slot) {
    for (u16 kind_slots : {u16(3), u16(6)}) {
        SCOPED_TRACE(kind_slots);
        info_array_parse kinds{k_info_desc, &max_k_idx, kind_slots};
        ASSERT_EQ(kinds.run("V:1.0.0\nN:1:Sword\nI:23:17:0\nN:2:Light\nI:39:3:0\n"), 0);
        info_array_parse artifacts{a_info_desc, &max_a_idx, 4};
        EXPECT_EQ(artifacts.run("V:1.0.0\nN:1:the Plain\nW:1:1:1:1\n"), 0);
        EXPECT_EQ(validate_artifact(1), 0);
        EXPECT_EQ(artifacts.run("V:1.0.0\nN:1:the Empty\nI:0:0:0\n"), PARSE_ERROR_UNDEFINED_DIRECTIVE);
    }
}

TEST_F(artifact_file, reopening_a_record_with_activate_but_no_activation_fails) {
    EXPECT_EQ(run("N:1:A\nI:23:17:0\nF:ACTIVATE\nN:1:A\n"), PARSE_ERROR_GENERIC);
    EXPECT_EQ(run("N:1:A\nI:23:17:0\nF:ACTIVATE\na:HARDCORE=SUNLIGHT\nN:1:A\n"), 0);
    // Indexes may repeat (the record is reopened) but not go down.
    EXPECT_EQ(run("N:2:A\nI:23:17:0\nN:1:B\n"), PARSE_ERROR_NON_SEQUENTIAL_RECORDS);
}

// A repeated index reopens the record: its name and description go on where they stopped.
TEST_F(artifact_file, a_reopened_record_extends_its_name) {
    ASSERT_EQ(run("N:1:the Blade\nI:23:17:0\nD:Sharp\nN:1: of Tests\nD: and bright.\n"
                  "N:2:the Lamp\nI:39:3:0\n"),
              0);
    EXPECT_EQ(artifacts.name(a_info[1].name), "the Blade of Tests");
    EXPECT_EQ(artifacts.text(a_info[1].text), "Sharp and bright.");
    EXPECT_EQ(artifacts.name(a_info[2].name), "the Lamp");
}

TEST_F(artifact_file, errors) {
    struct error_case {
        const char* body;
        int code;
    };
    const error_case cases[] = {
        {"I:23:17:0\n", PARSE_ERROR_MISSING_RECORD_HEADER},
        {"N:1:A\nG:|:w\n", PARSE_ERROR_UNDEFINED_DIRECTIVE},
        {"N:1:A\nI:23:17\n", PARSE_ERROR_GENERIC},
        {"N:1:A\nW:1:2:3\n", PARSE_ERROR_GENERIC},
        {"N:1:A\nP:0:3d:1:2:3\n", PARSE_ERROR_GENERIC},
        {"N:1:A\nZ:unknown power\n", PARSE_ERROR_UNDEFINED_DIRECTIVE},
        {"N:1:A\nF:NOT_A_FLAG\n", PARSE_ERROR_INVALID_FLAG},
        {"N:1:A\na:SPELL=Fire Bolt\n", PARSE_ERROR_GENERIC}, // no find_spell function
        {"N:10:A\n", PARSE_ERROR_OBSOLETE_FILE},
    };
    for (const error_case& c : cases) {
        SCOPED_TRACE(c.body);
        EXPECT_EQ(run(c.body), c.code);
    }
    ASSERT_EQ(run("N:1:A\nf:NOT_A_FLAG\n"), PARSE_ERROR_INVALID_FLAG);
    EXPECT_EQ(messages.texts.back(), "Unknown artifact flag 'NOT_A_FLAG'.");
}

} // namespace
