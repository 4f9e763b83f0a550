// The skill file: every directive, the tree order, influences and the errors of each line.
#include <gtest/gtest.h>

#include "gamedata/datafile.h"
#include "player_data_support.h"

namespace {

// Skill 16 comes before 15, so any test built on this text also needs headers out of index order
// to be accepted. Magic is the record left open at the end: D, A and F lines appended directly
// after this text land in skill 15.
const std::string two_skills = "V:1.0.0\n"
                               "N:16:Combat\n"
                               "N:15:Magic\n";

TEST(skill_file, sample_module_file_parses) {
    skill_fixture empty;
    ASSERT_EQ(empty.parse(""), PARSE_ERROR_OBSOLETE_FILE) << "an empty file has no version line";
    skill_fixture sample;
    FILE* file = std::fopen(VYRE_SOURCE_LIB_DIR "/edit/s_info.txt", "r");
    ASSERT_NE(file, nullptr);
    char line[DATA_LINE_SIZE];
    // The caller supplies the line buffer, and the records go into the fixture's own arrays
    // through target().
    ASSERT_EQ(parse_skill_file(file, "s_info.txt", VYRE_SOURCE_LIB_DIR "/edit", line, sample.target()), 0);
    std::fclose(file);
    EXPECT_EQ(sample.name(sample.info[16].name), "Combat");
    EXPECT_EQ(sample.info[16].father, -1);
    EXPECT_EQ(sample.info[16].order, 1);
    EXPECT_EQ(sample.info[17].father, 16);
    EXPECT_EQ(sample.info[53].action_mkey, 1);
    // 9999 in an action row marks an exclusion; other values are signed influences, such as the 50
    // and -50 below.
    EXPECT_EQ(sample.info[53].action[3], 9999);
    EXPECT_EQ(sample.info[15].action[56], 50);
    EXPECT_EQ(sample.info[17].action[42], -50);
}

TEST(skill_file, header_sets_defaults_and_ignores_order) {
    skill_fixture f;
    ASSERT_EQ(f.parse("V:1.0.0\nN:30:Misc\nG:40\nI:1500\nN:2:Mana\n"), 0);
    EXPECT_EQ(f.name(f.info[30].name), "Misc");
    EXPECT_EQ(f.info[30].random_gain_chance, 40);
    EXPECT_EQ(f.info[30].rate, 1500);
    EXPECT_EQ(f.info[2].random_gain_chance, 100);
    EXPECT_EQ(f.info[2].action_mkey, 0);
}

// In T:parent:child the child is numbered by a count of T lines, not by its header. Magic is child
// of the first line and gets order 1, Combat 2, Misc 3. The line with an unknown parent still uses
// up a number.
TEST(skill_file, tree_lines_number_in_file_order) {
    skill_fixture f;
    ASSERT_EQ(f.parse(two_skills + "N:30:Misc\nT:Misc:Magic\nT:NoSuchSkill:Combat\nT:Combat:Misc\n"), 0);
    EXPECT_EQ(f.info[15].order, 1);
    EXPECT_EQ(f.info[15].father, 30);
    EXPECT_EQ(f.info[16].order, 2);
    EXPECT_EQ(f.info[16].father, -1) << "an unknown parent puts the skill at the top";
    EXPECT_EQ(f.info[30].order, 3);
    EXPECT_EQ(f.info[30].father, 16);
}

// E writes 9999 into both skills' rows. O and f write only into the row of the first name, O with
// the sign turned: O:Combat:Misc%30 stores -30 at info[16].action[30] and leaves
// info[30].action[16] at 0.
TEST(skill_file, exclusions_and_influences) {
    skill_fixture f;
    ASSERT_EQ(f.parse(two_skills + "N:30:Misc\nE:Combat:Magic\nO:Combat:Misc%30\nf:Magic:Misc%25\n"), 0);
    EXPECT_EQ(f.info[16].action[15], 9999);
    EXPECT_EQ(f.info[15].action[16], 9999);
    EXPECT_EQ(f.info[16].action[30], -30);
    EXPECT_EQ(f.info[15].action[30], 25);
    EXPECT_EQ(f.info[30].action[16], 0);
}

TEST(skill_file, a_repeated_header_clears_the_action_row) {
    skill_fixture f;
    ASSERT_EQ(f.parse(two_skills + "E:Combat:Magic\nN:16:Combat\n"), 0);
    // The second header clears only skill 16's own row; the half of the exclusion kept in skill
    // 15's row survives.
    EXPECT_EQ(f.info[16].action[15], 0);
    EXPECT_EQ(f.info[15].action[16], 9999);
    EXPECT_EQ(f.name(f.info[16].name), "Combat");
}

TEST(skill_file, descriptions_join_with_line_breaks_and_actions_without) {
    skill_fixture f;
    ASSERT_EQ(f.parse(two_skills + "D:one\nD:two\nD:three\nA:7:Cast \nA:8:a spell\nF:HIDDEN | RANDOM_GAIN\n"),
              0);
    EXPECT_EQ(f.text(f.info[15].desc), "one\ntwo\nthree");
    // Nothing is put between A texts, so the space between the words is the one ending the first
    // line.
    EXPECT_EQ(f.text(f.info[15].action_desc), "Cast a spell");
    EXPECT_EQ(f.info[15].action_mkey, 8) << "the last A line's number stands";
    EXPECT_EQ(f.info[15].flags1, 0x5u);
}

TEST(skill_file, line_errors) {
    // In each row the last line is the one that must fail; those before it only set up the records
    // it needs.
    const struct {
        const char* lines;
        int code;
    } cases[] = {
        {"D:before any header\n", PARSE_ERROR_MISSING_RECORD_HEADER},
        {"Q:unknown before any header\n", PARSE_ERROR_MISSING_RECORD_HEADER},
        {"N:16:Combat\nQ:unknown\n", PARSE_ERROR_UNDEFINED_DIRECTIVE},
        {"N:60:Past the count\n", PARSE_ERROR_OBSOLETE_FILE},
        {"N:-1:Before the array\n", PARSE_ERROR_OBSOLETE_FILE},
        {"N:16\n", PARSE_ERROR_GENERIC},
        {"N:16:Combat\nT:Combat\n", PARSE_ERROR_GENERIC},
        {"N:16:Combat\nT:Combat:\n", PARSE_ERROR_GENERIC},
        {"N:16:Combat\nT:Combat:Nobody\n", PARSE_ERROR_GENERIC},
        {"N:16:Combat\nE:Combat:Nobody\n", PARSE_ERROR_GENERIC},
        {"N:16:Combat\nE:Combat\n", PARSE_ERROR_GENERIC},
        {"N:16:Combat\nN:15:Magic\nO:Combat:Magic\n", PARSE_ERROR_GENERIC},
        {"N:16:Combat\nN:15:Magic\nO:Combat:%30\n", PARSE_ERROR_GENERIC},
        // The influence is stored in 16 bits, turned round for O lines: negating the least int overflowed.
        {"N:16:Combat\nN:15:Magic\nO:Combat:Magic%-2147483648\n", PARSE_ERROR_GENERIC},
        {"N:16:Combat\nN:15:Magic\nf:Combat:Magic%40000\n", PARSE_ERROR_GENERIC},
        {"N:16:Combat\nN:15:Magic\nf::Magic%30\n", PARSE_ERROR_GENERIC},
        {"N:16:Combat\nN:15:Magic\nf:Combat:Magic%\n", PARSE_ERROR_GENERIC},
        {"N:16:Combat\nO:Combat:Nobody%30\n", PARSE_ERROR_GENERIC},
        {"N:16:Combat\nA:no colon\n", PARSE_ERROR_GENERIC},
        {"N:16:Combat\nI:fast\n", PARSE_ERROR_GENERIC},
        {"N:16:Combat\nG:\n", PARSE_ERROR_GENERIC},
        {"N:16:Combat\nF:NO_SUCH_FLAG\n", PARSE_ERROR_INVALID_FLAG},
        {"N:16:Combat\nF: HIDDEN\n", PARSE_ERROR_INVALID_FLAG},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines);
        // A fresh fixture for each row keeps records of an earlier row from satisfying a name
        // lookup in a later one.
        skill_fixture f;
        EXPECT_EQ(f.parse(std::string("V:1.0.0\n") + c.lines), c.code);
    }
}

// Index 0 can't be looked up by name, so Root counts as an unknown parent and Child goes to the
// top with father -1.
TEST(skill_file, skill_zero_is_never_found) {
    skill_fixture f;
    ASSERT_EQ(f.parse("V:1.0.0\nN:0:Root\nN:1:Child\nT:Root:Child\n"), 0);
    EXPECT_EQ(f.info[1].father, -1);
    EXPECT_EQ(skill_find_in(f.target(), "Root"), -1);
    EXPECT_EQ(skill_find_in(f.target(), "Child"), 1);
}

// The action rows hold 200 skills: a count above that must not let an index past them.
TEST(skill_file, indexes_stay_inside_the_action_row) {
    // With a count of 250, index 220 passes the count check, so only the row limit of 200 can
    // refuse it.
    skill_fixture f(250);
    EXPECT_EQ(f.parse("V:1.0.0\nN:220:Too far\n"), PARSE_ERROR_OBSOLETE_FILE);
    skill_fixture g(250);
    // 199 is the last index a row holds, and the E line must reach exactly that slot.
    EXPECT_EQ(g.parse("V:1.0.0\nN:199:Last\nN:1:First\nE:First:Last\n"), 0);
    EXPECT_EQ(g.info[1].action[199], 9999);
}

TEST(skill_file, find_skill_searches_the_loaded_table) {
    EXPECT_EQ(find_skill("Combat"), -1) << "nothing is loaded";
    skill_fixture f;
    ASSERT_EQ(f.parse(two_skills), 0);
    // Parsing fills only the fixture's table; find_skill sees it once it is installed.
    f.install();
    EXPECT_EQ(find_skill("Combat"), 16);
    EXPECT_EQ(find_skill("Magic"), 15);
    EXPECT_EQ(find_skill("combat"), -1) << "names compare exactly";
    EXPECT_EQ(find_skill(""), -1);
}

} // namespace
