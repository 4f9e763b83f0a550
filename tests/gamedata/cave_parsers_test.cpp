// The feature, trap and vault files: each directive, the Part's edge cases, and the errors.
#include <gtest/gtest.h>

#include <string>

#include "datafile_support.h"
#include "gamedata/cave_info.h"
#include "gamedata/cave_loaders.h"
#include "gamedata/datafile.h"
#include "loader_support.h"

namespace {

// Writes a feature, trap or vault file into a temporary module, loads it with load_array and
// checks the global arrays and text blocks. The file name is taken from the array description, so
// one load serves all three kinds and a second load of the same kind replaces the file. Good input
// is checked field by field, bad input by the returned code through expect_codes. The last test
// loads the sample files the same way.
struct cave_parsers : testing::Test {
    module_fixture module;
    int load(info_array_desc& desc, const std::string& body) {
        module.write_edit(std::string(desc.name) + ".txt", "V:0.1.0\n" + body);
        return load_array(desc);
    }
};

// Both strings are borrowed pointers, so whatever they point to must live until the case has been
// loaded.
struct code_case {
    const char* what;
    const char* body;
    int code;
};

// Loads the cases one after another in the same module. Each gets its own message capture, and the
// trace names the failing case by its what text.
void expect_codes(cave_parsers& t, info_array_desc& desc, const std::vector<code_case>& cases) {
    for (const code_case& c : cases) {
        SCOPED_TRACE(c.what);
        captured_messages quiet;
        EXPECT_EQ(t.load(desc, c.body), c.code);
    }
}

TEST_F(cave_parsers, feature_messages_default_and_replace) {
    ASSERT_EQ(load(f_info_desc, "N:1:floor\nN:2:door\nD:0:first words\nD:0:second words\nD:1:no digging\n"
                                "D:2:in the way\n"),
              0);
    const feature_type& plain = f_info[1];
    // The offsets follow from the default texts, packed from offset 1 with a zero after each. The
    // first has 24 characters, so the next starts at 1 + 25 = 26; that one has 31, so the third
    // starts at 26 + 32 = 58. Rewording a default moves these numbers.
    EXPECT_EQ(plain.text, 1u);
    EXPECT_EQ(plain.tunnel, 26u);
    EXPECT_EQ(plain.block, 58u);
    EXPECT_STREQ(f_text + plain.text, "a wall blocking your way");
    EXPECT_STREQ(f_text + plain.tunnel, "You cannot tunnel through that.");
    EXPECT_STREQ(f_text + plain.block, "a wall blocking your way");
    EXPECT_STREQ(f_text + f_info[2].text, "second words"); // a second D:0 replaces, never joins
    EXPECT_STREQ(f_text + f_info[2].tunnel, "no digging");
    EXPECT_STREQ(f_text + f_info[2].block, "in the way");
    // Without an M: line a feature mimics itself, so the value is its own index.
    EXPECT_EQ(plain.mimic, 1);
    EXPECT_STREQ(f_name + f_info[2].name, "door");
}

TEST_F(cave_parsers, feature_effects_fill_free_slots) {
    // Each E: line takes the next free slot. The projection may be a name or a plain number: FIRE
    // gives 5, while 7 and 12 are stored as written.
    ASSERT_EQ(load(f_info_desc, "N:3:lava\nE:2d6:5:FIRE\nE:2d6:5:7\nE:1d3:2:POISON\nE:4d4:1:12\n"), 0);
    const feature_type& f = f_info[3];
    EXPECT_EQ(f.d_dice[0], 2);
    EXPECT_EQ(f.d_side[0], 6);
    // The file says 5 and the record holds 5 * 10 = 50.
    EXPECT_EQ(f.d_frequency[0], 50);
    EXPECT_EQ(f.d_type[0], 5);
    EXPECT_EQ(f.d_type[1], 7);
    EXPECT_EQ(f.d_type[2], 2);
    EXPECT_EQ(f.d_frequency[3], 10);
    EXPECT_EQ(f.d_type[3], 12);
}

TEST_F(cave_parsers, feature_display_shimmer_mimic_and_flags) {
    ASSERT_EQ(load(f_info_desc, "N:4:fire\nG:#:r\nS:r:R:o:y:x:w:d\nM:1\nF:FLOOR | NOTICE\nF:WALL\n"), 0);
    const feature_type& f = f_info[4];
    EXPECT_EQ(f.d_char, '#');
    EXPECT_EQ(f.d_attr, 4);
    // The S: line takes seven colour letters and stores 255 for an unknown one, whereas a G: line
    // with an unknown letter is an error.
    const byte shimmer[7] = {4, 12, 3, 11, 255, 1, 0}; // "x" is no colour
    for (int i = 0; i < 7; i++)
        EXPECT_EQ(f.shimmer[i], shimmer[i]) << i;
    EXPECT_EQ(f.mimic, 1);
    EXPECT_EQ(f.flags1, (1u << 4) | (1u << 9) | (1u << 5)); // flag lines add up
}

TEST_F(cave_parsers, feature_errors) {
    // Of the frequencies, 214748364 would be the largest to fit a signed 32-bit number after the
    // multiplication; one more gives 2147483650, above 2147483647. The other, 4294967296, is 2 to
    // the power 32 and would become 0 if cut to 32 bits before the check. A repeated index is an
    // error here, while in the artifact file it reopens the record.
    expect_codes(
        *this, f_info_desc,
        {
            {"record line before the first header", "G:#:r\n", PARSE_ERROR_MISSING_RECORD_HEADER},
            {"undefined letter", "N:1:x\nQ:quest\n", PARSE_ERROR_UNDEFINED_DIRECTIVE},
            {"repeated index", "N:1:x\nN:1:y\n", PARSE_ERROR_NON_SEQUENTIAL_RECORDS},
            {"index beyond the array", "N:214:x\n", PARSE_ERROR_OBSOLETE_FILE},
            {"message digit 3", "N:1:x\nD:3:text\n", PARSE_ERROR_UNDEFINED_DIRECTIVE},
            {"message line too short", "N:1:x\nD:0\n", PARSE_ERROR_GENERIC},
            {"fifth effect", "N:1:x\nE:1d1:1:1\nE:1d1:1:1\nE:1d1:1:1\nE:1d1:1:1\nE:1d1:1:1\n",
             PARSE_ERROR_GENERIC},
            {"unknown projection", "N:1:x\nE:2d6:5:FROST\n", PARSE_ERROR_GENERIC},
            {"effect without frequency", "N:1:x\nE:2d6\n", PARSE_ERROR_GENERIC},
            // The frequency is kept in game turns, ten per unit: past 32 bits it overflowed.
            {"frequency past 32 bits in turns", "N:1:x\nE:2d6:214748365:FIRE\n", PARSE_ERROR_GENERIC},
            {"frequency past 32 bits", "N:1:x\nE:2d6:4294967296:FIRE\n", PARSE_ERROR_GENERIC},
            {"six shimmer colours", "N:1:x\nS:r:r:r:r:r:r\n", PARSE_ERROR_GENERIC},
            {"display colour not a letter", "N:1:x\nG:#:x\n", PARSE_ERROR_GENERIC},
            {"mimic beyond the features", "N:1:x\nM:214\n", PARSE_ERROR_OBSOLETE_FILE},
            {"negative mimic", "N:1:x\nM:-1\n", PARSE_ERROR_OBSOLETE_FILE},
            {"unknown flag", "N:1:x\nF:FLOOR | WET\n", PARSE_ERROR_INVALID_FLAG},
        });
}

TEST_F(cave_parsers, feature_unknown_flag_message) {
    captured_messages messages;
    EXPECT_EQ(load(f_info_desc, "N:1:x\nF:WET\n"), PARSE_ERROR_INVALID_FLAG);
    // The assertion stops the test before texts[0] is read from an empty list.
    ASSERT_FALSE(messages.texts.empty());
    EXPECT_EQ(messages.texts[0], "Unknown object flag 'WET'.");
}

TEST_F(cave_parsers, trap_lines) {
    // The I: line holds difficulty, probability, two aux values, minimum level, dice and a colour
    // letter. D: lines are joined with nothing between them, so the second one brings its own
    // leading space.
    ASSERT_EQ(load(tr_info_desc, "N:1:needle\nI:4:60:7:8:3:2d5:g\nD:A needle\nD: in the lock.\n"
                                 "F:FLOOR | DOOR\nF:CHEST | LEVEL2\nN:2:odd\nI:1:2:3:4:5:1d1:?\n"),
              0);
    const trap_type& t = tr_info[1];
    EXPECT_EQ(t.difficulty, 4);
    EXPECT_EQ(t.probability, 60);
    EXPECT_EQ(t.aux1, 7);
    EXPECT_EQ(t.aux2, 8);
    EXPECT_EQ(t.minlevel, 3);
    EXPECT_EQ(t.dd, 2);
    EXPECT_EQ(t.ds, 5);
    EXPECT_EQ(t.color, 5);
    EXPECT_EQ(t.flags, (1u << 0) | (1u << 17)); // a later F line replaces the flags
    EXPECT_STREQ(tr_name + t.name, "needle");
    EXPECT_STREQ(tr_text + t.text, "A needle in the lock.");
    EXPECT_EQ(tr_info[2].color, 255); // the colour letter is not checked
}

TEST_F(cave_parsers, trap_errors) {
    std::string long_text(1000, 'x');
    std::string full;
    // 32 lines make 32000 characters, still below 32768; the 33rd brings the text to 33000 and
    // crosses the limit.
    for (int i = 0; i < 33; i++)
        full += "D:" + long_text + "\n";
    // The pointer from c_str belongs to a temporary string that lives until this whole call ends.
    // Moving the cases into a local array would leave it dangling.
    expect_codes(
        *this, tr_info_desc,
        {
            {"record line before the first header", "I:1:1:1:1:1:1d1:r\n", PARSE_ERROR_MISSING_RECORD_HEADER},
            {"seven items", "N:1:x\nI:1:1:1:1:1:1d1\n", PARSE_ERROR_GENERIC},
            {"damage without sides", "N:1:x\nI:1:1:1:1:1:1:r\n", PARSE_ERROR_GENERIC},
            {"unknown flag", "N:1:x\nF:FLOOR | ROOF\n", PARSE_ERROR_INVALID_FLAG},
            {"undefined letter", "N:1:x\nX:1\n", PARSE_ERROR_UNDEFINED_DIRECTIVE},
            // Offsets are 16-bit: a text block of 32768 bytes or more would wrap them.
            {"text block past 16-bit offsets", ("N:1:x\n" + full).c_str(), PARSE_ERROR_OUT_OF_MEMORY},
        });
}

TEST_F(cave_parsers, vault_lines) {
    // Q: and T: lines are skipped, even before the first header, where an X: line would be an
    // error. The T: line between the two D: lines does not break the plan: the rows join to six
    // characters, matching height 2 times width 3.
    ASSERT_EQ(load(v_info_desc, "Q:skipped\nT:skipped\nN:1:box\nX:7:9:2:3\nD:#.#\nT:skipped too\nD:###\n"
                                "Y:1:2:3:4:5:6:7:8:9:10:11:12:13:14:15\n"),
              0);
    const vault_type& v = v_info[1];
    EXPECT_EQ(v.type, 7);
    EXPECT_EQ(v.rating, 9);
    EXPECT_EQ(v.height, 2);
    EXPECT_EQ(v.width, 3);
    EXPECT_STREQ(v_text + v.text, "#.####");
    EXPECT_STREQ(v_name + v.name, "box");
    // The fifteen Y: numbers are spread over four fields: ten, then three, then one and one. Since
    // the line counts up from 1, a value in the wrong place shows at once.
    for (int i = 0; i < 10; i++)
        EXPECT_EQ(v.y_values1_10[i], i + 1);
    EXPECT_EQ(v.y_values11_13[0], 11);
    EXPECT_EQ(v.y_values11_13[2], 13);
    EXPECT_EQ(v.y_value14, 14);
    EXPECT_EQ(v.y_value15, 15);
}

TEST_F(cave_parsers, vault_errors) {
    expect_codes(
        *this, v_info_desc,
        {
            {"record line before the first header", "X:7:1:1:1\n", PARSE_ERROR_MISSING_RECORD_HEADER},
            {"fourteen Y numbers", "N:1:x\nY:1:2:3:4:5:6:7:8:9:10:11:12:13:14\n", PARSE_ERROR_GENERIC},
            {"size with three numbers", "N:1:x\nX:7:1:1\n", PARSE_ERROR_GENERIC},
            {"undefined letter", "N:1:x\nF:FLOOR\n", PARSE_ERROR_UNDEFINED_DIRECTIVE},
            {"repeated index", "N:1:x\nN:1:y\n", PARSE_ERROR_NON_SEQUENTIAL_RECORDS},
        });
}

// The generator copies height x width characters out of a plan: a plan of any other length is refused,
// whether a later vault or the end of the file closes it.
TEST_F(cave_parsers, vault_plan_must_match_its_size) {
    // The plan length must equal height times width: the short plan has 5 characters for 2 * 3 =
    // 6, the long one 5 for 2 * 2 = 4. A missing X: line or a missing plan fails the same
    // comparison.
    const code_case cases[] = {
        {"short plan closed by a header", "N:1:a\nX:7:1:2:3\nD:###\nD:##\nN:2:b\nX:7:1:1:1\nD:#\n",
         PARSE_ERROR_GENERIC},
        {"long plan at the end", "N:1:a\nX:7:1:2:2\nD:##\nD:###\n", PARSE_ERROR_GENERIC},
        {"size but no plan", "N:1:a\nX:7:1:2:2\n", PARSE_ERROR_GENERIC},
        {"plan but no size", "N:1:a\nD:###\n", PARSE_ERROR_GENERIC},
        {"exact plans", "N:1:a\nX:7:1:1:2\nD:##\nN:2:b\nX:8:1:2:1\nD:#\nD:#\n", 0},
    };
    for (const code_case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new capture for each case, so the count of three below covers this load alone.
        captured_messages messages;
        EXPECT_EQ(load(v_info_desc, c.body), c.code);
        if (c.code) {
            // In the first case the fault is found while the header of vault 2 is read, yet the
            // error must name record 1, whose plan is wrong.
            EXPECT_EQ(error_idx, 1);
            ASSERT_EQ(messages.texts.size(), 3u);
            EXPECT_EQ(messages.texts[1], "Record 1 contains a 'parse error' error.");
        }
    }
}

TEST_F(cave_parsers, the_sample_files_load) {
    // The names must match those load builds from the descriptions, since load_array looks for the
    // same files.
    for (const char* name : {"f_info.txt", "tr_info.txt", "v_info.txt"})
        module.copy_sample(name);
    captured_messages messages;
    ASSERT_EQ(load_array(f_info_desc), 0);
    ASSERT_EQ(load_array(tr_info_desc), 0);
    ASSERT_EQ(load_array(v_info_desc), 0);
    // The samples must load without a single message, not merely without an error code.
    EXPECT_TRUE(messages.texts.empty());
    EXPECT_STREQ(f_name + f_info[175].name, "monster trap");
    EXPECT_NE(tr_info[1].flags & (1u << 2), 0u); // a floor trap
    EXPECT_EQ(v_info[2].type, 8);
}

} // namespace
