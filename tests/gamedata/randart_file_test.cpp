// Tests of the random-artifact part file: parts, the power-roll table, and their bounds.
#include <gtest/gtest.h>

#include <string>

#include "datafile_support.h"
#include "gamedata/datafile.h"
#include "gamedata/object_info.h"
#include "object_files_support.h"

namespace {

// Feeds short texts to the parser of random-artifact parts and checks the returned code and what
// landed in ra_info and ra_gen. The run helper puts the version line in front, so each body holds
// just the lines under test. The array is set up for 8 records, and captured_messages keeps the
// messages so that their wording can be checked too.
struct randart_file : ::testing::Test {
    info_array_parse parts{ra_info_desc, &max_ra_idx, 8};
    captured_messages messages;
    int run(const std::string& body) { return parts.run("V:1.0.0\n" + body); }
};

TEST_F(randart_file, a_full_record_fills_every_field) {
    // G lines stand both before the first N line and after the record's lines: a power roll
    // belongs to no record, and the two fill ra_gen[0] and ra_gen[1] in order.
    ASSERT_EQ(run("G:1:2d4:3\n"
                  "N:2:Fire resistance\n"
                  "T:23:0:255\n"
                  "W:10:3:8\n"
                  "C:2:3:4:5\n"
                  "X:40:2\n"
                  "Z:teleport\n"
                  "F:RES_FIRE | R_LOW\n"
                  "A:IM_FIRE\n"
                  "G:1:1d6:0\n"),
              0);
    const randart_part_type& ra = ra_info[2];
    EXPECT_EQ(ra.tval[0], 23);
    EXPECT_EQ(ra.max_sval[0], 255);
    // The one T line filled slot 0; a slot without a T line holds 255 as its tval.
    EXPECT_EQ(ra.tval[1], 255);
    EXPECT_EQ(ra.level, 10);
    EXPECT_EQ(ra.rarity, 3);
    EXPECT_EQ(ra.mrarity, 8);
    EXPECT_EQ(ra.max_to_h, 2);
    EXPECT_EQ(ra.max_to_d, 3);
    EXPECT_EQ(ra.max_to_a, 4);
    EXPECT_EQ(ra.max_pval, 5);
    EXPECT_EQ(ra.value, 40);
    EXPECT_EQ(ra.max, 2);
    EXPECT_EQ(ra.power, 4);
    // One F line feeds two fields: RES_FIRE sets a bit in flags2, while the ego name R_LOW goes to
    // fego.
    EXPECT_EQ(ra.flags2, 1u << 18);
    EXPECT_EQ(ra.fego, 1u << 4);
    EXPECT_NE(ra.aflags2, 0u);
    EXPECT_EQ(ra_info[1].power, 0); // never opened: stays as zero-filled
    EXPECT_EQ(ra_gen[0].active, 1);
    EXPECT_EQ(ra_gen[0].dice, 2);
    EXPECT_EQ(ra_gen[0].sides, 4);
    EXPECT_EQ(ra_gen[0].plus, 3);
    EXPECT_EQ(ra_gen[1].sides, 6);
    EXPECT_EQ(ra_gen[2].active, 0);
}

TEST_F(randart_file, the_header_is_the_index_alone) {
    ASSERT_EQ(run("N:5:anything\nX:1:1\nN:6\nX:2:1\n"), 0);
    EXPECT_EQ(ra_info[5].value, 1);
    // With no Z line an opened record has power -1, unlike the 0 of a record never opened.
    EXPECT_EQ(ra_info[5].power, -1);
    EXPECT_EQ(ra_info[6].value, 2);
    // With 8 records the valid indexes are 0 to 7, so 8 and -1 are both refused. Indexes may skip
    // ahead, as 5 did above, but not go back.
    EXPECT_EQ(run("N:8\n"), PARSE_ERROR_OBSOLETE_FILE);
    EXPECT_EQ(run("N:-1\n"), PARSE_ERROR_OBSOLETE_FILE);
    EXPECT_EQ(run("N:3\nN:2\n"), PARSE_ERROR_NON_SEQUENTIAL_RECORDS);
}

// Twenty kind ranges and thirty power rolls: the parser once ran past both.
TEST_F(randart_file, ranges_and_rolls_stop_at_their_bounds) {
    std::string ranges = "N:1\n";
    for (int i = 0; i < 20; i++)
        ranges += "T:23:" + std::to_string(i) + ":40\n";
    EXPECT_EQ(run(ranges), 0);
    // Range i has i as its lowest sval, so slot 19 holding 19 shows that the twentieth line was
    // kept; one more line must fail.
    EXPECT_EQ(ra_info[1].min_sval[19], 19);
    EXPECT_EQ(run(ranges + "T:23:0:40\n"), PARSE_ERROR_GENERIC);
    std::string rolls;
    for (int i = 0; i < 30; i++)
        rolls += "G:1:1d" + std::to_string(i + 1) + ":0\n";
    EXPECT_EQ(run(rolls), 0);
    // Roll i has i + 1 sides, so the thirtieth, at index 29, has 30.
    EXPECT_EQ(ra_gen[29].sides, 30);
    EXPECT_EQ(run(rolls + "G:1:1d2:0\n"), PARSE_ERROR_GENERIC);
}

TEST_F(randart_file, errors) {
    struct error_case {
        const char* body;
        int code;
    };
    const error_case cases[] = {
        {"T:1:2:3\n", PARSE_ERROR_MISSING_RECORD_HEADER},
        {"N:1\nD:text\n", PARSE_ERROR_UNDEFINED_DIRECTIVE},
        {"N:1\nG:1:2:3\n", PARSE_ERROR_GENERIC},
        {"N:1\nX:1\n", PARSE_ERROR_GENERIC},
        {"N:1\nW:1:2\n", PARSE_ERROR_GENERIC},
        {"N:1\nC:1:2:3\n", PARSE_ERROR_GENERIC},
        {"N:1\nZ:no power\n", PARSE_ERROR_UNDEFINED_DIRECTIVE},
        {"N:1\nF:NOT_A_FLAG\n", PARSE_ERROR_INVALID_FLAG},
        {"N:1\nA:R_LOW\n", PARSE_ERROR_INVALID_FLAG}, // ego names give nothing to exclude
    };
    for (const error_case& c : cases) {
        SCOPED_TRACE(c.body);
        EXPECT_EQ(run(c.body), c.code);
    }
    // Checks the newest message, so the R_LOW case must stay last in the table.
    EXPECT_EQ(messages.texts.back(), "Unknown ego-item flag 'R_LOW'.");
}

} // namespace
