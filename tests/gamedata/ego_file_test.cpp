// Tests of the ego-item file: kind ranges, flag slots, restrictions and their errors.
#include <gtest/gtest.h>

#include <string>

#include "datafile_support.h"
#include "gamedata/datafile.h"
#include "gamedata/object_info.h"
#include "object_files_support.h"

namespace {

// Each test gets its own parser over the ego-item array, and messages gathers the reports of every
// run within that test.
struct ego_file : ::testing::Test {
    info_array_parse egos{e_info_desc, &max_e_idx, 8};
    captured_messages messages;
    // The version line is put in front here, so the bodies start with their first record.
    int run(const std::string& body) { return egos.run("V:1.0.0\n" + body); }
};

// The R lines split the flag lines into slots: R:100 opens slot 0 and R:25 slot 1, and each F or f
// line fills the slot opened last. The other lines set fields of the record as a whole.
TEST_F(ego_file, a_full_record_fills_every_field) {
    ASSERT_EQ(run("N:1:of Testing\n"
                  "T:23:0:40\n"
                  "T:21:5:6\n"
                  "X:A:0:10\n"
                  "W:12:2:4:800\n"
                  "C:5:6:7:2\n"
                  "Z:fire breath\n"
                  "a:HARDCORE=SUNLIGHT\n"
                  "r:N:RES_FIRE\n"
                  "r:F:RES_FIRE | SLAY_ORC\n"
                  "R:100\n"
                  "F:RES_FIRE\n"
                  "f:RES_FIRE\n"
                  "R:25\n"
                  "F:SLAY_ORC\n"),
              0);
    const ego_item_type& e = e_info[1];
    EXPECT_EQ(egos.name(e.name), "of Testing");
    EXPECT_EQ(e.text, 0u);
    EXPECT_FALSE(e.before);
    // The rating is the last number of the X line, X:A:0:10.
    EXPECT_EQ(e.rating, 10);
    EXPECT_EQ(e.tval[0], 23);
    EXPECT_EQ(e.max_sval[0], 40);
    EXPECT_EQ(e.tval[1], 21);
    EXPECT_EQ(e.min_sval[1], 5);
    // Kind ranges without a T line hold 255, so a kind of 0 is not mistaken for an empty entry;
    // both the first free range and the last are checked.
    EXPECT_EQ(e.tval[2], 255);
    EXPECT_EQ(e.tval[9], 255);
    EXPECT_EQ(e.level, 12);
    EXPECT_EQ(e.rarity, 2);
    EXPECT_EQ(e.mrarity, 4);
    EXPECT_EQ(e.cost, 800);
    EXPECT_EQ(e.max_to_h, 5);
    EXPECT_EQ(e.max_to_d, 6);
    EXPECT_EQ(e.max_to_a, 7);
    EXPECT_EQ(e.max_pval, 2);
    // The power and the activation are given by name in the file and stored as numbers.
    EXPECT_EQ(e.power, 1);
    EXPECT_EQ(e.activate, 1);
    EXPECT_EQ(e.need_flags2, 1u << 18);
    EXPECT_EQ(e.forbid_flags2, 1u << 18);
    // SLAY_ORC lands in the first flag word. Its bit is not spelled out here; the last check
    // compares it with the bit that the F line set for the same name.
    EXPECT_NE(e.forbid_flags1, 0u);
    EXPECT_EQ(e.rar[0], 100);
    EXPECT_EQ(e.rar[1], 25);
    EXPECT_EQ(e.rar[2], 0);
    EXPECT_EQ(e.flags2[0], 1u << 18);
    // The capital F line fills the flags words and the small f line the oflags words, each in the
    // slot that is open.
    EXPECT_EQ(e.oflags2[0], 1u << 18);
    // RES_FIRE was given under R:100, so the next slot must start without it.
    EXPECT_EQ(e.flags2[1], 0u);
    EXPECT_EQ(e.flags1[1], e.forbid_flags1);
}

TEST_F(ego_file, the_position_letter) {
    ASSERT_EQ(run("N:1:Holy\nX:B:0:10\nN:2:of Light\nX:A:0:10\n"), 0);
    EXPECT_TRUE(e_info[1].before);
    EXPECT_EQ(e_info[1].rating, 10);
    EXPECT_FALSE(e_info[2].before);
}

// Names on F and f lines may come from the object flags or from the ego flags. R_LOW and SUSTAIN
// are ego flags and go to fego from either letter, which is why oflags1 stays 0 for the f line.
TEST_F(ego_file, ego_table_names_go_to_the_slot_ego_word) {
    ASSERT_EQ(run("N:1:A\nR:50\nF:R_LOW | RES_FIRE\nR:50\nf:SUSTAIN\n"), 0);
    EXPECT_EQ(e_info[1].fego[0], 1u << 4);
    EXPECT_EQ(e_info[1].flags2[0], 1u << 18);
    EXPECT_EQ(e_info[1].fego[1], 1u << 0);
    EXPECT_EQ(e_info[1].oflags1[1], 0u);
}

// Ten kind ranges and five flag slots: the parser once ran past both.
TEST_F(ego_file, ranges_and_slots_stop_at_their_bounds) {
    std::string ranges = "N:1:A\n";
    for (int i = 0; i < 10; i++)
        ranges += "T:23:0:" + std::to_string(i) + "\n";
    EXPECT_EQ(run(ranges), 0);
    // Each T line has its own number as the highest sval, so a 9 in the last place shows that the
    // tenth line landed there.
    EXPECT_EQ(e_info[1].max_sval[9], 9);
    EXPECT_EQ(run(ranges + "T:23:0:10\n"), PARSE_ERROR_GENERIC);
    std::string slots = "N:1:A\n";
    for (int i = 0; i < 5; i++)
        slots += "R:10\nF:RES_FIRE\n";
    EXPECT_EQ(run(slots), 0);
    EXPECT_EQ(e_info[1].flags2[4], 1u << 18);
    // The R line is refused by itself, before any flags could be written to a sixth slot.
    EXPECT_EQ(run(slots + "R:10\n"), PARSE_ERROR_GENERIC);
}

TEST_F(ego_file, a_new_header_starts_the_ranges_and_slots_again) {
    // Record 2 has no R line of its own, and the slot opened for record 1 must not take its flags.
    ASSERT_EQ(run("N:1:A\nT:23:0:9\nR:10\nN:2:B\nT:21:1:2\nF:RES_FIRE\n"), PARSE_ERROR_UNDEFINED_DIRECTIVE);
    ASSERT_EQ(run("N:1:A\nT:23:0:9\nR:10\nN:2:B\nT:21:1:2\nR:20\n"), 0);
    // Record 2's first T line goes to range 0 and its R line to slot 0, although record 1 had
    // already used both.
    EXPECT_EQ(e_info[2].tval[0], 21);
    EXPECT_EQ(e_info[2].tval[1], 255);
    EXPECT_EQ(e_info[2].rar[0], 20);
}

TEST_F(ego_file, a_reopened_record_extends_its_name) {
    // The second N:1 line adds its text as it stands, so the space before "and" has to be in the
    // file.
    ASSERT_EQ(run("N:1:of Fire\nN:1: and Frost\nN:2:of Light\n"), 0);
    EXPECT_EQ(egos.name(e_info[1].name), "of Fire and Frost");
    EXPECT_EQ(egos.name(e_info[2].name), "of Light");
}

TEST_F(ego_file, errors) {
    struct error_case {
        const char* body;
        int code;
    };
    // A flag line with no R line before it counts as an undefined directive, while a line with no
    // header before it is a missing record header.
    const error_case cases[] = {
        {"T:1:2:3\n", PARSE_ERROR_MISSING_RECORD_HEADER},
        {"N:1:A\nF:RES_FIRE\n", PARSE_ERROR_UNDEFINED_DIRECTIVE},
        {"N:1:A\nf:RES_FIRE\n", PARSE_ERROR_UNDEFINED_DIRECTIVE},
        {"N:1:A\nD:no descriptions\n", PARSE_ERROR_UNDEFINED_DIRECTIVE},
        {"N:1:A\nr:X:RES_FIRE\n", PARSE_ERROR_UNDEFINED_DIRECTIVE},
        {"N:1:A\nr:N:NOT_A_FLAG\n", PARSE_ERROR_INVALID_FLAG},
        {"N:1:A\nR:10\nF:NOT_A_FLAG\n", PARSE_ERROR_INVALID_FLAG},
        {"N:1:A\nZ:not a power\n", PARSE_ERROR_UNDEFINED_DIRECTIVE},
        {"N:1:A\nX:B:0\n", PARSE_ERROR_GENERIC},
        {"N:1:A\nW:1:2:3\n", PARSE_ERROR_GENERIC},
        {"N:1:A\nC:1:2:3\n", PARSE_ERROR_GENERIC},
        {"N:1:A\nT:1:2\n", PARSE_ERROR_GENERIC},
        {"N:1:A\nR:\n", PARSE_ERROR_GENERIC},
        {"N:2:A\nN:1:B\n", PARSE_ERROR_NON_SEQUENTIAL_RECORDS},
    };
    for (const error_case& c : cases) {
        SCOPED_TRACE(c.body);
        EXPECT_EQ(run(c.body), c.code);
    }
    ASSERT_EQ(run("N:1:A\nr:F:NOT_A_FLAG\n"), PARSE_ERROR_INVALID_FLAG);
    // The fixture has gathered the messages of all the runs above, so only the last one belongs to
    // this run. The two texts differ because restrictions and slot flags report under their own
    // names.
    EXPECT_EQ(messages.texts.back(), "Unknown ego-item restrict flag 'NOT_A_FLAG'.");
    ASSERT_EQ(run("N:1:A\nR:1\nf:NOT_A_FLAG\n"), PARSE_ERROR_INVALID_FLAG);
    EXPECT_EQ(messages.texts.back(), "Unknown ego-item flag 'NOT_A_FLAG'.");
}

} // namespace
