// The ability file: every directive, the need lists and their bounds, and the errors of each line.
#include <gtest/gtest.h>

#include "gamedata/datafile.h"
#include "player_data_support.h"

namespace {

// Parses ability text into arrays owned by the fixture and checks the resulting records, their
// need lists and the error code of each bad line. SetUp installs three skills first, because k:
// lines name skills and are resolved against the installed table. Each test then calls parse,
// which puts the version line in front, and reads records through at. The parsed abilities reach
// the game's own table only through abilities.install, so find_ability sees nothing before that
// call.
struct ability_file : ::testing::Test {
    skill_fixture skills;
    ability_fixture abilities;
    void SetUp() override {
        ASSERT_EQ(skills.parse("V:1.0.0\nN:16:Combat\nN:15:Magic\nN:30:Misc\n"), 0);
        skills.install();
    }
    int parse(const std::string& lines) { return abilities.parse("V:1.0.0\n" + lines); }
    const ability_type& at(int i) { return abilities.info[i]; }
};

TEST_F(ability_file, sample_module_file_parses) {
    // The sample abilities name skills of the sample s_info.txt, so that table is installed over
    // the three skills from SetUp before the ability file is read.
    skill_fixture sample_skills;
    FILE* file = std::fopen(VYRE_SOURCE_LIB_DIR "/edit/s_info.txt", "r");
    ASSERT_NE(file, nullptr);
    char line[DATA_LINE_SIZE];
    ASSERT_EQ(parse_skill_file(file, "s_info.txt", VYRE_SOURCE_LIB_DIR "/edit", line, sample_skills.target()),
              0);
    std::fclose(file);
    sample_skills.install();
    file = std::fopen(VYRE_SOURCE_LIB_DIR "/edit/ab_info.txt", "r");
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(parse_ability_file(file, "ab_info.txt", VYRE_SOURCE_LIB_DIR "/edit", line, abilities.target()),
              0);
    std::fclose(file);
    EXPECT_EQ(abilities.name(at(3).name), "Heavy Blows");
    EXPECT_EQ(at(4).need_abilities[0], 3);
    // An exclusion is stored on both sides: ability 2 forbids 4 and ability 4 forbids 2.
    EXPECT_EQ(at(2).forbid_abilities[0], 4);
    EXPECT_EQ(at(4).forbid_abilities[0], 2);
    EXPECT_EQ(at(8).need_skills[1], 15);
}

TEST_F(ability_file, header_empties_every_list) {
    ASSERT_EQ(parse("N:5:Ammo\nI:3\n"), 0);
    EXPECT_EQ(abilities.name(at(5).name), "Ammo");
    EXPECT_EQ(at(5).cost, 3);
    EXPECT_EQ(at(5).acquired, 0);
    // Empty slots hold -1 because 0 is a usable index: an ability numbered 0 can be a need.
    for (int i = 0; i < ABILITY_NEEDS; i++) {
        EXPECT_EQ(at(5).need_skills[i], -1);
        EXPECT_EQ(at(5).need_abilities[i], -1);
        EXPECT_EQ(at(5).forbid_abilities[i], -1);
    }
    for (s16 stat : at(5).need_stats)
        EXPECT_EQ(stat, -1);
}

TEST_F(ability_file, needs_and_descriptions) {
    // D: lines are joined with a newline, A: lines with nothing, so the space after "Do" must come
    // from the line itself. The name in a:First is found among the abilities parsed so far,
    // without an install.
    ASSERT_EQ(parse("N:0:First\nN:3:Second\nD:one\nD:two\nA:4:Do \nA:4:it\nk:10:Combat\nk:20:Magic\n"
                    "a:First\nS:18:DEX\nS:12:STR\n"),
              0);
    EXPECT_EQ(abilities.text(at(3).desc), "one\ntwo");
    EXPECT_EQ(abilities.text(at(3).action_desc), "Do it");
    EXPECT_EQ(at(3).action_mkey, 4);
    EXPECT_EQ(at(3).need_skills[0], 16);
    EXPECT_EQ(at(3).need_skill_levels[0], 10);
    EXPECT_EQ(at(3).need_skills[1], 15);
    EXPECT_EQ(at(3).need_skill_levels[1], 20);
    EXPECT_EQ(at(3).need_skills[2], -1);
    EXPECT_EQ(at(3).need_abilities[0], 0);
    // Stats are stored by stat, not in line order: DEX comes first in the text yet lands in slot
    // 3, STR in slot 0.
    EXPECT_EQ(at(3).need_stats[3], 18);
    EXPECT_EQ(at(3).need_stats[0], 12);
    EXPECT_EQ(at(3).need_stats[1], -1);
}

TEST_F(ability_file, full_lists_ignore_further_entries) {
    std::string lines = "N:0:A\nN:1:B\nN:2:C\n";
    for (int i = 1; i <= 11; i++)
        lines += "k:" + std::to_string(i) + ":Combat\n";
    for (int i = 0; i < 11; i++)
        lines += "a:A\n";
    ASSERT_EQ(parse(lines), 0);
    // Slot 9 holds the tenth line, level 10. Had the eleventh overwritten it, this would read 11.
    EXPECT_EQ(at(2).need_skill_levels[9], 10);
    EXPECT_EQ(at(2).need_abilities[9], 0);
    std::string forbids = "N:0:A\n";
    for (int i = 1; i <= 11; i++)
        forbids += "N:" + std::to_string(i) + ":X" + std::to_string(i) + "\nE:A:X" + std::to_string(i) + "\n";
    // Indexes 0 to 11 need twelve records; the default fixture refuses index 11.
    ability_fixture wide(12);
    ASSERT_EQ(wide.parse("V:1.0.0\n" + forbids), 0);
    EXPECT_EQ(wide.info[0].forbid_abilities[9], 10);
    EXPECT_EQ(wide.info[11].forbid_abilities[0], 0) << "the other side of the pair still has room";
}

TEST_F(ability_file, line_errors) {
    const struct {
        const char* lines;
        int code;
    } cases[] = {
        {"I:2\n", PARSE_ERROR_MISSING_RECORD_HEADER},
        {"N:11:Past the count\n", PARSE_ERROR_OBSOLETE_FILE},
        {"N:0:A\nQ:what\n", PARSE_ERROR_UNDEFINED_DIRECTIVE},
        {"N:0:A\nk:10:Nothing\n", PARSE_ERROR_GENERIC},
        {"N:0:A\nk:10\n", PARSE_ERROR_GENERIC},
        {"N:0:A\nk:10:\n", PARSE_ERROR_GENERIC},
        {"N:0:A\na:Later\nN:1:Later\n", PARSE_ERROR_GENERIC},
        {"N:0:A\nS:15:Str\n", PARSE_ERROR_GENERIC},
        {"N:0:A\nS:15\n", PARSE_ERROR_GENERIC},
        {"N:0:A\nE:A:Nobody\n", PARSE_ERROR_GENERIC},
        {"N:0:A\nE:A\n", PARSE_ERROR_GENERIC},
        {"N:0:A\nA:no colon\n", PARSE_ERROR_GENERIC},
        {"N:0:A\nI:\n", PARSE_ERROR_GENERIC},
    };
    // A new fixture for each case keeps an ability named in one case from satisfying a lookup in
    // the next. The skills from SetUp stay installed.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines);
        ability_fixture f;
        EXPECT_EQ(f.parse(std::string("V:1.0.0\n") + c.lines), c.code);
    }
}

TEST_F(ability_file, find_ability_searches_the_loaded_table) {
    ASSERT_EQ(parse("N:0:Zero\nN:7:Seven\n"), 0);
    EXPECT_EQ(find_ability("Zero"), -1) << "nothing is loaded yet";
    abilities.install();
    EXPECT_EQ(find_ability("Zero"), 0);
    EXPECT_EQ(find_ability("Seven"), 7);
    EXPECT_EQ(find_ability("seven"), -1);
}

} // namespace
