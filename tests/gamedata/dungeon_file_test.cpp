// The dungeon type file: each directive, the monster rules, the numbered flags, the bounds and the
// references to races, artifacts, kinds and features.
#include <gtest/gtest.h>

#include <string>

#include "datafile_support.h"
#include "cave/features.h"
#include "gamedata/cave_info.h"
#include "gamedata/datafile.h"
#include "gamedata/world_loaders.h"
#include "world_files_support.h"

namespace {

// GoogleTest builds a new fixture for each test, so each one starts with its own world_module. The
// bodies passed to load begin at the first record and carry no version line.
struct dungeon_file : testing::Test {
    world_module world;
};

// A record with nothing but its header shows what the loader fills in by itself. Sizes and
// wilderness coordinates start at -1, which keeps "not given" apart from a real 0, and a text
// offset of 0 means no description.
TEST_F(dungeon_file, record_defaults) {
    ASSERT_EQ(world.load(d_info_desc, "N:1:plain\n"), 0);
    const dungeon_info_type& d = d_info[1];
    EXPECT_STREQ(d_name + d.name, "plain");
    EXPECT_STREQ(d.generator, "dungeon");
    EXPECT_EQ(d.size_x, -1);
    EXPECT_EQ(d.size_y, -1);
    EXPECT_EQ(d.ix, -1);
    EXPECT_EQ(d.oy, -1);
    EXPECT_EQ(d.fill_method, 1);
    EXPECT_EQ(d.objs.treasure, 20);
    EXPECT_EQ(d.objs.tools, 20);
    EXPECT_EQ(d.text, 0u);
}

// One record uses nearly every directive, with a different number in most places, so that a value
// stored in the wrong field shows up.
TEST_F(dungeon_file, lines) {
    ASSERT_EQ(world.load(d_info_desc, "N:1:deep\nD:abc:Some words\nD:abc: and more.\nW:2:30:5:2:14:160\n"
                                      "L:1:50:2:30:3:20\nL:40:30:30\nA:56:60:57:30:58:10:60:61\nA:5:6:7\n"
                                      "O:10:20:30:40\nG:maze\nE:2d6:5:FIRE\nE:1d3:2:7\n"
                                      "F:WILD_10_20__30_40 | SIZE_2_3 | FILL_METHOD_4 | MAZE\n"
                                      "F:FINAL_OBJECT_0 | NO_STAIR\n"),
              0);
    const dungeon_info_type& d = d_info[1];
    // Exactly three characters are read, so the check does not rely on a terminator after the
    // short name.
    EXPECT_EQ(std::string(d.short_name, 3), "abc");
    // The pieces are joined as they stand: the space before "and" comes from the second D line,
    // after its short name and colon.
    EXPECT_STREQ(d_text + d.text, "Some words and more.");
    EXPECT_EQ(d.mindepth, 2);
    EXPECT_EQ(d.maxdepth, 30);
    EXPECT_EQ(d.min_plev, 5);
    EXPECT_EQ(d.next, 2);
    EXPECT_EQ(d.min_m_alloc_level, 14);
    // The W line fills these six fields in its own order, from 2 for the first depth to 160 for
    // the monster chance.
    EXPECT_EQ(d.max_m_alloc_chance, 160);
    EXPECT_EQ(d.floor1, 1);
    EXPECT_EQ(d.floor2, 2);
    EXPECT_EQ(d.floor3, 3);
    // An L line with features gives feature and percent in pairs, 1:50, 2:30 and 3:20. A second
    // line of three bare numbers, 40:30:30, changes the percents for the last level and leaves the
    // features alone.
    EXPECT_EQ(d.floor_percent1[0], 50); // the first L line gives both levels
    EXPECT_EQ(d.floor_percent1[1], 40); // the second only the last level
    EXPECT_EQ(d.floor_percent2[0], 30);
    EXPECT_EQ(d.floor_percent2[1], 30);
    EXPECT_EQ(d.floor_percent3[0], 20);
    EXPECT_EQ(d.floor_percent3[1], 30);
    EXPECT_EQ(d.fill_type1, 56);
    EXPECT_EQ(d.fill_type3, 58);
    EXPECT_EQ(d.fill_percent1[0], 60);
    // The A lines work like the L lines: the short one, 5:6:7, replaces only the percents of the
    // last level.
    EXPECT_EQ(d.fill_percent1[1], 5);
    EXPECT_EQ(d.fill_percent3[0], 10);
    EXPECT_EQ(d.fill_percent3[1], 7);
    // The two walls follow the three pairs on the long A line, and the short A line must not
    // disturb them.
    EXPECT_EQ(d.outer_wall, 60);
    EXPECT_EQ(d.inner_wall, 61);
    EXPECT_EQ(d.objs.magic, 30);
    EXPECT_STREQ(d.generator, "maze");
    EXPECT_EQ(d.d_dice[0], 2);
    // The frequency is stored times ten: 5 in the file becomes 50.
    EXPECT_EQ(d.d_frequency[0], 50);
    // The type of an effect may be a projection name or a plain number: FIRE is looked up and
    // gives 5, while 7 is taken as it stands.
    EXPECT_EQ(d.d_type[0], 5);
    EXPECT_EQ(d.d_type[1], 7);
    // These come from one flag name, WILD_10_20__30_40, whose numbers are cut out of the name and
    // stored in fields.
    EXPECT_EQ(d.ix, 10);
    EXPECT_EQ(d.iy, 20);
    EXPECT_EQ(d.ox, 30);
    EXPECT_EQ(d.oy, 40);
    EXPECT_EQ(d.size_x, 2);
    EXPECT_EQ(d.size_y, 3);
    EXPECT_EQ(d.fill_method, 4);
    // Names that carry numbers set no bits, so each flag word holds a single bit from the plain
    // names MAZE and NO_STAIR.
    EXPECT_EQ(d.flags1, 1u << 1);
    EXPECT_EQ(d.flags2, 1u << 5);
}

// Forty letters go in and 29 come out: a name that is too long is shortened and the load still
// succeeds.
TEST_F(dungeon_file, generator_name_is_cut_to_29) {
    ASSERT_EQ(world.load(d_info_desc, "N:1:long\nG:" + std::string(40, 'g') + "\n"), 0);
    EXPECT_EQ(std::string(d_info[1].generator), std::string(29, 'g'));
}

// Each R line opens the next rule and claims as many percent slots as its first number, starting
// where the last rule stopped. The M and S lines after it add to that rule until the next R line.
TEST_F(dungeon_file, rules_fill_the_percent_slots) {
    ASSERT_EQ(world.load(d_info_desc,
                         "N:1:two rules\nR:50:1\nM:R_CHAR_o | ORC\nS:BLINK\nR:30:2\n"
                         "M:R_CHAR_a | R_CHAR_b | R_CHAR_c\nM:R_CHAR_d | R_CHAR_e | R_CHAR_f | UNDEAD\n"),
              0);
    const dungeon_info_type& d = d_info[1];
    for (int s = 0; s < 100; s++) {
        SCOPED_TRACE(s);
        // R:50 gives slots 0-49 to rule 0, and R:30 gives slots 50-79 to rule 1. An unclaimed slot
        // holds 0, so it reads the same as one that belongs to rule 0.
        EXPECT_EQ(d.rule_percents[s], s < 50 ? 0 : s < 80 ? 1 : 0); // 80-99 never set
    }
    EXPECT_EQ(d.rules[0].mode, 1);
    EXPECT_EQ(d.rules[0].percent, 50);
    EXPECT_EQ(d.rules[0].r_char[0], 'o');
    EXPECT_EQ(d.rules[0].mflags3, 1u << 0);
    EXPECT_EQ(d.rules[0].mflags6, 1u << 4);
    EXPECT_EQ(d.rules[1].mode, 2);
    // Five symbols counted over the rule's M lines; the sixth is skipped and the next token read.
    EXPECT_EQ(std::string(d.rules[1].r_char, 5), "abcde");
    // UNDEAD stands after the symbol that was skipped, so its bit shows that the rest of the line
    // was still read.
    EXPECT_EQ(d.rules[1].mflags3, 1u << 5);
}

// Rule numbers and slots start again at each header. Record 2 claims 0-9, 10-19 and 20-29 for
// rules 0, 1 and 2; slot 30 stays 0 although record 1 has filled all hundred of its own slots.
TEST_F(dungeon_file, later_rules_overwrite_only_their_slots) {
    ASSERT_EQ(world.load(d_info_desc, "N:1:a\nR:60:0\nR:40:1\nN:2:b\nR:10:0\nR:10:1\nR:10:3\n"), 0);
    const dungeon_info_type& d = d_info[2];
    EXPECT_EQ(d.rule_percents[9], 0);
    EXPECT_EQ(d.rule_percents[10], 1);
    EXPECT_EQ(d.rule_percents[29], 2);
    EXPECT_EQ(d.rule_percents[30], 0);
    EXPECT_EQ(d_info[1].rule_percents[99], 1);
}

TEST_F(dungeon_file, errors) {
    // Each row is a body and the code its load must end with. Indexes 0 to 2 are in range here, so
    // N:3 is the first one refused.
    expect_codes(world, d_info_desc,
                 {
                     {"record line before a header", "W:1:2:3:4:5:6\n", PARSE_ERROR_MISSING_RECORD_HEADER},
                     {"lower index", "N:2:a\nN:1:b\n", PARSE_ERROR_NON_SEQUENTIAL_RECORDS},
                     {"index past the dungeons", "N:3:a\n", PARSE_ERROR_OBSOLETE_FILE},
                     {"undefined letter", "N:1:a\nZ:1\n", PARSE_ERROR_UNDEFINED_DIRECTIVE},
                     // Short D lines would have the short name and text read past the line's end.
                     {"description of two letters", "N:1:a\nD:ab\n", PARSE_ERROR_GENERIC},
                     {"description without text", "N:1:a\nD:abc\n", PARSE_ERROR_GENERIC},
                     {"short depth line", "N:1:a\nW:1:2:3:4:5\n", PARSE_ERROR_GENERIC},
                     {"floor line of two", "N:1:a\nL:1:2\n", PARSE_ERROR_GENERIC},
                     {"filler line of two", "N:1:a\nA:1:2\n", PARSE_ERROR_GENERIC},
                     {"short object line", "N:1:a\nO:1:2:3\n", PARSE_ERROR_GENERIC},
                     {"fifth effect", "N:1:a\nE:1d1:1:1\nE:1d1:1:1\nE:1d1:1:1\nE:1d1:1:1\nE:1d1:1:1\n",
                      PARSE_ERROR_GENERIC},
                     {"unknown projection", "N:1:a\nE:1d1:1:FROST\n", PARSE_ERROR_GENERIC},
                     {"short rule line", "N:1:a\nR:50\n", PARSE_ERROR_GENERIC},
                     // The record has room for five rules.
                     {"sixth rule", "N:1:a\nR:10:0\nR:10:0\nR:10:0\nR:10:0\nR:10:0\nR:10:0\n",
                      PARSE_ERROR_OUT_OF_MEMORY},
                     // Rule flags need the rule they belong to.
                     {"monster flags before a rule", "N:1:a\nM:ORC\n", PARSE_ERROR_MISSING_RECORD_HEADER},
                     {"spells before a rule", "N:1:a\nS:BLINK\n", PARSE_ERROR_MISSING_RECORD_HEADER},
                     {"rule of the previous record", "N:1:a\nR:10:0\nN:2:b\nM:ORC\n",
                      PARSE_ERROR_MISSING_RECORD_HEADER},
                     {"unknown dungeon flag", "N:1:a\nF:MAZE | WINDY\n", PARSE_ERROR_INVALID_FLAG},
                     {"numbered flag without its numbers", "N:1:a\nF:SIZE_2\n", PARSE_ERROR_INVALID_FLAG},
                     {"monster flag in the spells", "N:1:a\nR:10:0\nS:ORC\n", PARSE_ERROR_INVALID_FLAG},
                     {"spell in the monster flags", "N:1:a\nR:10:0\nM:BLINK\n", PARSE_ERROR_INVALID_FLAG},
                 });
}

TEST_F(dungeon_file, unknown_flag_message) {
    captured_messages messages;
    EXPECT_EQ(world.load(d_info_desc, "N:1:a\nF:WINDY\n"), PARSE_ERROR_INVALID_FLAG);
    ASSERT_FALSE(messages.texts.empty());
    // The look-up speaks first, so its message comes before those of the failed load.
    EXPECT_EQ(messages.texts[0], "Unknown dungeon type flag 'WINDY'.");
}

// The guardian, rewards, features and next type are indexes used later: each must name something.
// Regression: a cache whose percent slots named a rule past the five was read as good; every slot is
// checked wherever the record came from.
TEST_F(dungeon_file, percent_slots_must_name_a_rule) {
    // 60 and 40 claim all hundred slots, and the single floor feature has the full 100 percent, so
    // the record passes before it is altered.
    ASSERT_EQ(world.load(d_info_desc, "N:1:a\nL:1:100:1:0:1:0\nR:60:0\nR:40:1\n"), 0);
    EXPECT_EQ(validate_dungeon(1), 0);
    captured_messages messages;
    // Rules are numbered from 0, so their count, 5, is the first number that names none. Slot 70
    // lies among those of the second rule, well away from either end.
    d_info[1].rule_percents[70] = DUNGEON_RULES;
    EXPECT_EQ(validate_dungeon(1), PARSE_ERROR_OBSOLETE_FILE);
    ASSERT_FALSE(messages.texts.empty());
    EXPECT_EQ(messages.texts[0], "Dungeon 1 names rule 5, which does not exist.");
}

TEST_F(dungeon_file, references_must_exist) {
    // The races must be loaded first, because the dungeon file's guardians are checked against
    // them.
    ASSERT_EQ(world.load(r_info_desc, "N:3:guard\n"), 0);
    // Kind 1 is the only one put in, which makes FINAL_OBJECT_2 the first past the end and leaves
    // FINAL_OBJECT_1 for the good case below.
    injected_kinds kinds({{23, 1, "Sword"}});
    struct reference_case {
        const char* what;
        const char* body;
        const char* message;
    };
    const reference_case cases[] = {
        {"guardian past the races", "N:1:a\nF:FINAL_GUARDIAN_16\n",
         "Dungeon 1 names final guardian 16, which does not exist."},
        {"negative guardian", "N:1:a\nF:FINAL_GUARDIAN_-3\n",
         "Dungeon 1 names final guardian -3, which does not exist."},
        {"object kind past the kinds", "N:1:a\nF:FINAL_OBJECT_2\n",
         "Dungeon 1 names final object 2, which does not exist."},
        {"artifact without artifacts", "N:1:a\nF:FINAL_ARTIFACT_1\n",
         "Dungeon 1 names final artifact 1, which does not exist."},
        {"floor past the features", "N:1:a\nL:240:100:1:0:1:0\n",
         "Dungeon 1 names feature 240, which does not exist."},
        {"negative wall", "N:1:a\nA:1:100:1:0:1:0:-1:56\n",
         "Dungeon 1 names feature -1, which does not exist."},
        {"next past the dungeons", "N:1:a\nW:1:2:3:3:0:0\n",
         "Dungeon 1 names next dungeon 3, which does not exist."},
    };
    for (const reference_case& c : cases) {
        SCOPED_TRACE(c.what);
        // Made anew for each row, so that index 0 is the first message of this load and not of an
        // earlier one.
        captured_messages messages;
        // A reference that names nothing gives -2, unlike the parse codes that the errors test
        // expects.
        EXPECT_EQ(world.load(d_info_desc, c.body), -2);
        ASSERT_FALSE(messages.texts.empty());
        EXPECT_EQ(messages.texts[0], c.message);
        // The record line says which reference, not the "obsolete file" every such check shares.
        std::string names = std::string(c.message).substr(std::string("Dungeon 1 ").size());
        // "Dungeon " has eight characters, so message[8] is the record's digit; this works only
        // while the rows use one-digit indexes. The first row must give "Record 1 names final
        // guardian 16, which does not exist."
        EXPECT_EQ(messages.texts[2], std::string("Record ") + c.message[8] + " " + names);
    }
    EXPECT_EQ(world.load(d_info_desc, "N:1:a\nF:FINAL_GUARDIAN_3 | FINAL_OBJECT_1\nL:209:100:1:0:1:0\n"), 0);
    EXPECT_EQ(d_info[1].final_guardian, 3);
    EXPECT_EQ(d_info[1].final_object, 1);
    // A race record inside the array that no N line filled is an unused record, not an index fault.
    EXPECT_EQ(world.load(d_info_desc, "N:1:a\nN:2:b\nF:FINAL_GUARDIAN_4\n"), 0);
    EXPECT_EQ(d_info[2].final_guardian, 4);
}

TEST_F(dungeon_file, the_sample_file_loads) {
    captured_messages messages;
    // Both limits must be set before the loads, as they bound the indexes that the files may use;
    // 24 lets the dungeons run from 0 to 23.
    max_r_idx = 970; // the sample misc.txt's limits
    max_d_idx = 24;
    // Races come before dungeons here too, so that the guardians can be checked.
    ASSERT_EQ(world.load_sample(r_info_desc), 0);
    ASSERT_EQ(world.load_sample(d_info_desc), 0);
    EXPECT_TRUE(messages.texts.empty());
    // At least one dungeon must have a guardian; without this check, a load that dropped every
    // guardian could still report no errors.
    bool guarded = false;
    for (int i = 0; i < max_d_idx; i++)
        guarded |= d_info[i].final_guardian != 0;
    EXPECT_TRUE(guarded);
    EXPECT_STREQ(d_name + d_info[2].name, "Ashfall");
    // The story's dungeons: the Ring's fire burns on Mount Doom down to Sauron's level 99, and the
    // prisoner's level lies strictly between Dol Guldur's first and last.
    const dungeon_info_type& doom = d_info[3];
    EXPECT_EQ(doom.maxdepth, 99);
    EXPECT_EQ(doom.final_guardian, 862);
    EXPECT_EQ(doom.floor2, FEAT_GREAT_FIRE);
    EXPECT_GT(doom.floor_percent2[0], 0);
    EXPECT_EQ(d_info[23].final_guardian, 819);
    // A difference above 1 leaves a level in between: 10 and 12 have 11 between them, while 10 and
    // 11 have none.
    EXPECT_GT(d_info[23].maxdepth - d_info[23].mindepth, 1);
}

} // namespace
