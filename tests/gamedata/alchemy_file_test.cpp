// Tests of the alchemy file: item and flag recipes, the artifact-power table and their bounds.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "datafile_support.h"
#include "gamedata/datafile.h"
#include "gamedata/object_info.h"
#include "object_files_support.h"

namespace {

// Parses alchemy text into two tables that share one file: recipes go to the al_info array,
// artifact powers to the text block as binary records. I: and a: lines each add a recipe, while an
// A: line opens a power record that the F, x, f, D, d and p lines after it fill in. Each run
// starts from empty tables, so a test can call it repeatedly. The power table is closed by an
// all-zero record, which counts in the size of the block.
struct alchemy_file : ::testing::Test {
    info_array_parse recipes{al_info_desc, &max_al_idx, 10};
    captured_messages messages;
    int run(const std::string& body) { return recipes.run("V:1.0.0\n" + body); }
    // Record i starts at byte i * ART_POWER_RECORD_SIZE of the text block. The strings of a record
    // are not stored there: its desc fields are offsets that recipes.name turns into text.
    const art_power_type& power(int i) const {
        return *reinterpret_cast<const art_power_type*>(al_text + i * ART_POWER_RECORD_SIZE);
    }
    u32 text_size() const { return recipes.context.texts[0].fill; }
};

TEST_F(alchemy_file, item_recipes_take_the_essence_after_the_last_colon) {
    ASSERT_EQ(run("I:70:10:2:LIGHTNING\nI:71:3:1:LIGHTNINGS and more words\nI:80:35:4:FIRE\n"), 0);
    EXPECT_EQ(al_info[0].essence, 17);
    EXPECT_EQ(al_info[0].tval, 70);
    EXPECT_EQ(al_info[0].sval, 10);
    EXPECT_EQ(al_info[0].qty, 2);
    EXPECT_EQ(al_info[1].essence, 17); // nine characters compared
    EXPECT_EQ(al_info[2].essence, 5);
    EXPECT_EQ(al_info[3].essence, 0);
    // With no essence given, the text after the last colon is the quantity "2", which is no
    // essence name. In the last case the essence is good but two numbers are absent, hence the
    // different code.
    EXPECT_EQ(run("I:70:10:2\n"), PARSE_ERROR_INVALID_FLAG);
    EXPECT_EQ(run("I:70:10:2:NOT_AN_ESSENCE\n"), PARSE_ERROR_INVALID_FLAG);
    EXPECT_EQ(run("I:70:LIGHTNING\n"), PARSE_ERROR_GENERIC);
}

TEST_F(alchemy_file, flag_recipes) {
    ASSERT_EQ(run("a:3:RES_FIRE FIRE\n"), 0);
    EXPECT_EQ(al_info[0].tval, 0);
    // A flag recipe keeps tval 0 and puts the flag number in sval. Flags are numbered through
    // words of 32 bits, so RES_FIRE, bit 18 of the second word, is 32 + 18 = 50.
    EXPECT_EQ(al_info[0].sval, 32 + 18);
    EXPECT_EQ(al_info[0].qty, 3);
    EXPECT_EQ(al_info[0].essence, 5);
    EXPECT_EQ(run("a:3:NOT_A_FLAG FIRE\n"), PARSE_ERROR_GENERIC);
    EXPECT_EQ(messages.texts.back(), "Unknown object flag 'NOT_A_FLAG'.");
    EXPECT_EQ(run("a:3:RES_FIRE NOT_AN_ESSENCE\n"), PARSE_ERROR_GENERIC);
    // The essence follows a space; without one the line once read past the flag name.
    EXPECT_EQ(run("a:3:RES_FIRE\n"), PARSE_ERROR_GENERIC);
}

// One entry always stays free: the recipe that fills the array is an error.
TEST_F(alchemy_file, at_most_all_but_one_recipe_fit) {
    std::string nine;
    for (int i = 0; i < 9; i++)
        nine += "I:70:" + std::to_string(i) + ":1:FIRE\n";
    EXPECT_EQ(run(nine), 0);
    EXPECT_EQ(al_info[8].sval, 8);
    EXPECT_EQ(run(nine + "I:70:9:1:FIRE\n"), PARSE_ERROR_OUT_OF_MEMORY);
}

TEST_F(alchemy_file, the_artifact_power_table) {
    // The three records cover the three shapes: a flag without an item, a flag that needs a
    // corpse, and an activation.
    ASSERT_EQ(run("A:1:0:0:0:0:5:100\n"
                  "F:RES_FIRE\n"
                  "D:resist fire\n"
                  "A:2:9:1:0:1:10:200\n"
                  "F:SLAY_ORC\n"
                  "f:ORC | TROLL\n"
                  "D:slay orcs\n"
                  "d:an orc corpse\n"
                  "p:orc corpses\n"
                  "A:0:0:0:0:3:20:300\n"
                  "x:SUNLIGHT\n"
                  "D:sunlight\n"),
              0);
    // Three records were read, and the closing zero record makes four.
    EXPECT_EQ(text_size(), 4u * ART_POWER_RECORD_SIZE);
    const art_power_type& a = power(0);
    EXPECT_EQ(a.group, 1);
    EXPECT_EQ(a.flag, 32 + 18);
    EXPECT_EQ(a.level, 5);
    EXPECT_EQ(a.exp, 100);
    EXPECT_EQ(recipes.name(a.desc), "resist fire");
    const art_power_type& b = power(1);
    EXPECT_EQ(b.rtval, 9);
    EXPECT_EQ(b.rsval, 1);
    EXPECT_EQ(b.rqty, 1);
    // Race flags fill the slots in the order they are written. They use the same numbering as the
    // object flags, so bit 0 of the third word is 64.
    EXPECT_EQ(b.rflags[0], 64 + 0);
    EXPECT_EQ(b.rflags[1], 64 + 1);
    EXPECT_EQ(recipes.name(b.item_desc), "an orc corpse");
    EXPECT_EQ(recipes.name(b.item_descp), "orc corpses");
    const art_power_type& c = power(2);
    // The header gave group 0 and quantity 3, but the finished activation record has group 88,
    // flag -1 and quantity 0.
    EXPECT_EQ(c.group, 88);
    EXPECT_EQ(c.flag, -1);
    EXPECT_EQ(c.rqty, 0);
    const byte zero[ART_POWER_RECORD_SIZE] = {};
    EXPECT_EQ(std::memcmp(&power(3), zero, sizeof(zero)), 0);
}

TEST_F(alchemy_file, an_empty_file_leaves_one_zero_record) {
    // The closing record is written even when there is no A: line, so the block is never left
    // empty.
    ASSERT_EQ(run(""), 0);
    EXPECT_EQ(text_size(), u32(ART_POWER_RECORD_SIZE));
    EXPECT_EQ(power(0).group, 0);
}

TEST_F(alchemy_file, each_record_is_checked_when_the_next_begins) {
    struct check_case {
        const char* record;
        int code;
    };
    // A record needs a group and a D: text, and it must have a d: name exactly when it asks for an
    // item.
    const check_case cases[] = {
        {"A:1:0:0:0:0:1:1\nD:fine\n", 0},
        {"A:1:0:0:0:0:1:1\nD:needs no item\nd:but names one\n", PARSE_ERROR_GENERIC},
        {"A:1:70:1:0:1:1:1\nD:needs an item\n", PARSE_ERROR_GENERIC},
        {"A:1:70:1:0:1:1:1\nD:needs an item\nd:a scroll\n", 0},
        {"A:0:0:0:0:0:1:1\nD:no group\n", PARSE_ERROR_GENERIC},
        {"A:1:0:0:0:0:1:1\n", PARSE_ERROR_GENERIC},
    };
    for (const check_case& c : cases) {
        SCOPED_TRACE(c.record);
        EXPECT_EQ(run(c.record), 0); // the last record is not checked
        // The added A: line closes the record under test. It has no D: text itself, but being last
        // it causes no error, so the code belongs to the first record.
        EXPECT_EQ(run(std::string(c.record) + "A:1:0:0:0:0:1:1\n"), c.code);
    }
}

TEST_F(alchemy_file, corpse_flag_lines) {
    struct flag_case {
        const char* body;
        const char* message;
    };
    // An f: line is accepted once per record, only for item type 9, and only while the fourth
    // number of the A: line is 0. In the first case the second f: line fails although five of the
    // six slots are still free.
    const flag_case cases[] = {
        {"A:1:9:1:0:1:1:1\nf:ORC\nf:TROLL\n", "duplicate f: entries for one corpse"},
        {"A:1:70:1:0:1:1:1\nf:ORC\n", "f: section for corpse flags only"},
        {"A:1:9:1:12:1:1:1\nf:ORC\n", "Can't specify r_info.txt index with f: section"},
        {"A:1:9:1:0:1:1:1\nf:ORC TROLL GIANT DRAGON DEMON UNDEAD UNIQUE\n",
         "Limit on race flags is currently 6"},
        {"A:1:9:1:0:1:1:1\nf:NOT_A_RACE_FLAG\n", "Unknown race flag 'NOT_A_RACE_FLAG'."},
    };
    for (const flag_case& c : cases) {
        SCOPED_TRACE(c.body);
        EXPECT_EQ(run(c.body), PARSE_ERROR_INVALID_FLAG);
        ASSERT_FALSE(messages.texts.empty());
        EXPECT_EQ(messages.texts.back(), c.message);
    }
    // Six flags are the most that fit: UNDEAD takes the last slot, 5. The case above fails on a
    // seventh, UNIQUE.
    EXPECT_EQ(run("A:1:9:1:0:1:1:1\nf:ORC TROLL GIANT DRAGON DEMON UNDEAD\n"), 0);
    EXPECT_EQ(power(0).rflags[5], 64 + 5);
}

TEST_F(alchemy_file, errors) {
    struct error_case {
        const char* body;
        int code;
    };
    // The lines that fill a power record need an open A: record. I:, a: and A: start entries of
    // their own, so they are not among the header cases. An A: line needs seven numbers, and a
    // second d: line gives the out-of-memory code.
    const error_case cases[] = {
        {"F:RES_FIRE\n", PARSE_ERROR_MISSING_RECORD_HEADER},
        {"x:SUNLIGHT\n", PARSE_ERROR_MISSING_RECORD_HEADER},
        {"f:ORC\n", PARSE_ERROR_MISSING_RECORD_HEADER},
        {"D:text\n", PARSE_ERROR_MISSING_RECORD_HEADER},
        {"d:text\n", PARSE_ERROR_MISSING_RECORD_HEADER},
        {"p:text\n", PARSE_ERROR_MISSING_RECORD_HEADER},
        {"N:1:A\n", PARSE_ERROR_UNDEFINED_DIRECTIVE},
        {"A:1:0:0:0:0:1\n", PARSE_ERROR_GENERIC},
        {"A:1:0:0:0:0:1:1\nF:NOT_A_FLAG\n", PARSE_ERROR_GENERIC},
        {"A:1:0:0:0:0:1:1\nx:NOT_AN_ACTIVATION\n", PARSE_ERROR_GENERIC},
        {"A:1:9:1:0:1:1:1\nd:one\nd:two\n", PARSE_ERROR_OUT_OF_MEMORY},
        {"A:1:9:1:0:0:1:1\np:needs a quantity\n", PARSE_ERROR_GENERIC},
    };
    for (const error_case& c : cases) {
        SCOPED_TRACE(c.body);
        EXPECT_EQ(run(c.body), c.code);
    }
}

// The table lives in the text block, which ends with a zero record: it holds 1919 records and no more.
TEST_F(alchemy_file, the_power_table_stops_at_the_text_block) {
    // One record's worth of room is held back for the closing zero record.
    const int fit = int(TEXT_BLOCK_CAPACITY / ART_POWER_RECORD_SIZE) - 1;
    std::string table;
    // Every record needs its D: line here, because the next A: line checks it. Without it the run
    // would stop at the second record with another error.
    for (int i = 0; i < fit; i++)
        table += "A:1:0:0:0:0:1:1\nD:p\n";
    EXPECT_EQ(run(table), 0);
    EXPECT_EQ(text_size(), u32(fit + 1) * ART_POWER_RECORD_SIZE);
    // The extra A: line fails for lack of room as soon as it is read, so it needs no D: line.
    EXPECT_EQ(run(table + "A:1:0:0:0:0:1:1\n"), PARSE_ERROR_OUT_OF_MEMORY);
}

} // namespace
