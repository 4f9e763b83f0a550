// The player file: races, subraces, history and the general skill lines.
#include <gtest/gtest.h>

#include "gamedata/datafile.h"
#include "gamedata/startup_tables.h"
#include "datafile_support.h"
#include "player_data_support.h"

namespace {

const std::string one_class = "C:N:0:Warrior\nC:N:1:Mage\nI:\n";

TEST(player_file, sample_module_file_parses) {
    // The limits must cover the sample's records, so they differ from the defaults the smaller
    // tests use.
    player_file_fixture f(4, 4, 7); // the sample's races, subraces and classes
    char line[DATA_LINE_SIZE];
    skill_fixture skills;
    FILE* file = std::fopen(VYRE_SOURCE_LIB_DIR "/edit/s_info.txt", "r");
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(parse_skill_file(file, "s_info.txt", "", line, skills.target()), 0);
    std::fclose(file);
    // Skills and abilities are installed before p_info.txt is parsed, because lines of the player
    // file refer to both by name and look them up as they are read.
    skills.install();
    ability_fixture abilities;
    file = std::fopen(VYRE_SOURCE_LIB_DIR "/edit/ab_info.txt", "r");
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(parse_ability_file(file, "ab_info.txt", "", line, abilities.target()), 0);
    std::fclose(file);
    abilities.install();

    ASSERT_EQ(f.parse_file(VYRE_SOURCE_LIB_DIR "/edit/p_info.txt"), 0) << data_file_error.line;
    EXPECT_EQ(f.race_name(1), "Elf");
    EXPECT_EQ(f.class_name(2), "Priest");
    // A title is an offset into the name block, and zero marks an unused slot. The first class
    // therefore has two specialities, in slots 0 and 1, and its list ends at slot 2.
    EXPECT_EQ(f.classes[0].spec[1].title != 0, true);
    EXPECT_EQ(f.classes[0].spec[2].title, 0u);
    // Choice words are bit masks with one bit per class index: 0x47 is bits 0, 1, 2 and 6, while
    // 0x3E below is bits 1 to 5.
    EXPECT_EQ(f.races[0].choice[0], 0x47u);
    EXPECT_EQ(f.races[1].choice[0], 0x3Eu);
    EXPECT_EQ(f.subraces[1].mclass[0], 0x2u);
    // The Fighters hold the Warrior alone; the Priest prays, so it stands with the Mage, and so do the
    // Mindcrafter, the Shaman, the Runecrafter and the Alchemist.
    EXPECT_EQ(f.member(0, 0), 0);
    // A member list ends with -1, so a reader walks it until that value instead of asking for a
    // count.
    EXPECT_EQ(f.member(0, 1), -1);
    EXPECT_EQ(f.member(1, 0), 1);
    EXPECT_EQ(f.member(1, 1), 2);
    EXPECT_EQ(f.member(1, 2), 3);
    EXPECT_EQ(f.member(1, 3), 4);
    EXPECT_EQ(f.member(1, 4), 5);
    EXPECT_EQ(f.member(1, 5), 6);
    EXPECT_EQ(f.member(1, 6), -1);
    EXPECT_EQ(f.gen_base[16], 1000);
    EXPECT_EQ(f.race_blocks.text(f.history[6].text),
              " Your eyes are bright and your hair is like silver: \"moonlight\", they say.");
}

TEST(player_file, race_lines) {
    player_file_fixture f;
    ASSERT_EQ(
        f.parse(one_class +
                "R:N:0:Human\nR:D:First line.\nR:D:Second line.\nR:S:1:2:3:4:5:6:-3\n"
                "R:K:1:2:3:4:5:6:7:8\nR:P:10:110:2:4\nR:M:1:2:3:4:5:6:7:8:9:10\nR:E:1:1:2:2:1:1\n"
                "R:k:+1000:-200:Combat\nR:C:Warrior | Mage\nR:O:23:1:2d3\nR:O:80:2:5:1d4\n"
                "R:b:5:Heavy Blows\nR:Z:BLINK\nR:G:ELF | NO_CUT\nR:F:SUST_CON\nR:R:10:2\nR:F:SUST_STR\n"),
        0);
    const player_race& r = f.races[0];
    // Repeated D lines build one text, with a newline between the parts and none after the last.
    EXPECT_EQ(f.race_blocks.text(r.desc), "First line.\nSecond line.");
    EXPECT_EQ(r.r_adj[0], 1);
    EXPECT_EQ(r.r_adj[5], 6);
    EXPECT_EQ(r.luck, -3);
    EXPECT_EQ(r.r_dis, 1);
    EXPECT_EQ(r.r_thb, 8);
    EXPECT_EQ(r.r_mhp, 10);
    EXPECT_EQ(r.r_exp, 110);
    EXPECT_EQ(r.infra, 2);
    EXPECT_EQ(r.chart, 4);
    EXPECT_EQ(r.b_age, 1);
    EXPECT_EQ(r.f_m_wt, 10);
    EXPECT_EQ(r.body_parts[2], 2);
    // The sign of a skill value is kept apart from its amount. "+1000" is stored as operator 0
    // with 1000, and "-200" as operator 1 with 200, so the amount itself is not negative. Index 16
    // is the skill named Combat.
    EXPECT_EQ(r.skill_basem[16], 0);
    EXPECT_EQ(r.skill_base[16], 1000);
    EXPECT_EQ(r.skill_modm[16], 1);
    EXPECT_EQ(r.skill_mod[16], 200);
    EXPECT_EQ(r.choice[0], 0x3u);
    EXPECT_EQ(r.obj_num, 2);
    EXPECT_EQ(r.obj_tval[0], 23);
    // The short form "23:1:2d3" has no field for pval, which stays 0. The longer "80:2:5:1d4" puts
    // 5 there, as the second object shows.
    EXPECT_EQ(r.obj_pval[0], 0);
    EXPECT_EQ(r.obj_dd[0], 2);
    EXPECT_EQ(r.obj_ds[0], 3);
    EXPECT_EQ(r.obj_pval[1], 5);
    EXPECT_EQ(r.abilities[0].ability, 3);
    EXPECT_EQ(r.abilities[0].level, 5);
    // Level -1 marks an ability slot that no line filled; level 0 would not show that.
    EXPECT_EQ(r.abilities[1].level, -1);
    // The file writes the power as BLINK and the lookup here uses lower case, yet both must give
    // the same index. The slot after the last power holds -1.
    EXPECT_EQ(r.powers[0], find_power("blink"));
    EXPECT_EQ(r.powers[1], -1);
    EXPECT_EQ(r.flags1, (1u << 16) | (1u << 11));
    EXPECT_EQ(r.oflags2[1], 1u << 4) << "F lines before any R line take level 1";
    // "R:R:10:2" moves the lines after it to level 10 and stores 2 there. SUST_STR, read
    // afterwards, lands at index 10, while SUST_CON, read before it, stays at index 1.
    EXPECT_EQ(r.opval[10], 2);
    EXPECT_EQ(r.oflags2[10], 1u << 0);
}

// The seventh number is the luck. It has no default, so a line with the six stats alone is an
// error.
TEST(player_file, race_stat_line_needs_seven_numbers) {
    player_file_fixture f;
    EXPECT_EQ(f.parse("R:N:0:Human\nR:S:1:2:3:4:5:6\n"), PARSE_ERROR_GENERIC);
    player_file_fixture g;
    ASSERT_EQ(g.parse("R:N:0:Human\nR:S:1:2:3:4:5:6:7\n"), 0);
    EXPECT_EQ(g.races[0].luck, 7);
}

// A race's weight of 180 was kept in a signed byte and read back as -76: each field holds the values it
// can, and a line with one it cannot is refused rather than wrapped.
TEST(player_file, physique_lines_hold_their_fields_range) {
    struct physique_case {
        const char* what;
        const char* lines;
        int result;
        int male_weight; // of the last record, when the line is taken
    } cases[] = {
        {"a human of 180", "R:N:0:Human\nR:M:14:6:72:6:180:25:66:4:150:20\n", 0, 180},
        {"a race weighs up to 255", "R:N:0:Human\nR:M:14:6:72:6:255:25:66:4:150:20\n", 0, 255},
        {"a race's 256 is refused", "R:N:0:Human\nR:M:14:6:72:6:256:25:66:4:150:20\n", PARSE_ERROR_GENERIC,
         0},
        {"a race's -1 is refused", "R:N:0:Human\nR:M:14:6:72:6:180:-1:66:4:150:20\n", PARSE_ERROR_GENERIC, 0},
        {"a subrace takes away", "S:N:0:Small\nS:M:0:0:-10:0:-40:0:-8:0:-30:0\n", 0, -40},
        {"a subrace's 128 is refused", "S:N:0:Tall\nS:M:0:0:10:0:128:0:8:0:30:0\n", PARSE_ERROR_GENERIC, 0},
        {"a subrace's -129 is refused", "S:N:0:Tiny\nS:M:0:0:-129:0:0:0:0:0:0:0\n", PARSE_ERROR_GENERIC, 0},
    };
    // The cases sit on the edges of two field types: a race weight holds 0 to 255, while a subrace
    // weight is an adjustment and holds -128 to 127, so -40 is good for a subrace but -1 is not
    // for a race.
    for (const physique_case& c : cases) {
        SCOPED_TRACE(c.what);
        player_file_fixture f;
        ASSERT_EQ(f.parse(one_class + c.lines), c.result);
        // A refused line leaves no weight worth comparing, so the case ends with the parse result.
        if (c.result) continue;
        // Both sides are widened to int, which gives the conditional one type and makes a failure
        // print a number instead of a character.
        EXPECT_EQ(c.lines[0] == 'R' ? int(f.races[0].m_b_wt) : int(f.subraces[0].m_b_wt), c.male_weight);
    }
}

TEST(player_file, subrace_lines) {
    player_file_fixture f;
    ASSERT_EQ(f.parse(one_class +
                      "R:N:0:Human\nR:N:1:Elf\nI:\n"
                      "S:N:0:Classical\nS:D:A:Plain.\nS:A:Human Elf\n"
                      "S:N:1:Highland\nS:D:B:Hill folk.\nS:D:B:Tall.\nS:S:1:0:0:0:1:-1:2:110\nS:P:1:20:3\n"
                      "S:A:Elf\nS:C:A:Warrior\nS:C:R:Mage\nS:C:B:Warrior\nS:K:1:1:1:1:1:1:1:9\n"),
              0);
    // The letter after "S:D:" sets the place as well as adding text: A gives 1 and B gives 0.
    EXPECT_EQ(f.subraces[0].place, 1);
    EXPECT_EQ(f.subraces[0].choice[0], 0x3u);
    const player_race_mod& s = f.subraces[1];
    EXPECT_EQ(s.place, 0);
    EXPECT_EQ(f.subrace_blocks.text(s.desc), "Hill folk.\nTall.");
    // After the six stat changes the S line carries luck and then mana, so "1:0:0:0:1:-1:2:110"
    // ends in luck 2 and mana 110.
    EXPECT_EQ(s.luck, 2);
    EXPECT_EQ(s.mana, 110);
    EXPECT_EQ(s.r_mhp, 1);
    EXPECT_EQ(s.infra, 3);
    // Elf is race 1, so naming it alone sets bit 1, which is 0x2. The first subrace names Human
    // and Elf and gets 0x3.
    EXPECT_EQ(s.choice[0], 0x2u);
    // "S:C:A:" adds to pclass, which gets Warrior's bit 0. The R and B lines both go to mclass,
    // giving Mage's bit 1 and Warrior's bit 0, so a class can stand in both masks.
    EXPECT_EQ(s.pclass[0], 0x1u);
    EXPECT_EQ(s.mclass[0], 0x3u) << "any letter but A removes";
    EXPECT_EQ(s.r_thb, 9);
}

TEST(player_file, sections_order_their_indexes_apart_only_after_an_i_line) {
    player_file_fixture f;
    EXPECT_EQ(f.parse("R:N:2:Dwarf\nS:N:0:Classical\n"), PARSE_ERROR_NON_SEQUENTIAL_RECORDS);
    player_file_fixture g;
    EXPECT_EQ(g.parse("R:N:2:Dwarf\nI:\nS:N:0:Classical\n"), 0);
    player_file_fixture h;
    ASSERT_EQ(h.parse("R:N:1:Elf\nR:N:1:-kin\n"), 0) << "an equal index reopens the record";
    // Reopening a record appends to its name instead of replacing it, so "Elf" followed by "-kin"
    // reads as one name.
    EXPECT_EQ(h.race_name(1), "Elf-kin");
}

TEST(player_file, general_skill_lines) {
    player_file_fixture f;
    // Entry 15 is filled by hand and no line in the text touches it, so finding 0 there afterwards
    // shows that the parser cleared the table first.
    f.gen_base[15] = 77;
    ASSERT_EQ(f.parse("G:k:=2000:%50:Combat\n"), 0);
    // The two remaining operators: "=" is stored as 2 and "%" as 3, after 0 for "+" and 1 for "-".
    EXPECT_EQ(f.gen_basem[16], 2);
    EXPECT_EQ(f.gen_base[16], 2000);
    EXPECT_EQ(f.gen_modm[16], 3);
    EXPECT_EQ(f.gen_mod[16], 50);
    EXPECT_EQ(f.gen_base[15], 0) << "the tables start empty";
    player_file_fixture g;
    // A name that no skill has is a generic error, whereas an unknown letter after "G:" is an
    // undefined directive.
    EXPECT_EQ(g.parse("G:k:+1:+1:No such skill\n"), PARSE_ERROR_GENERIC);
    player_file_fixture h;
    EXPECT_EQ(h.parse("G:x:+1:+1:Combat\n"), PARSE_ERROR_UNDEFINED_DIRECTIVE);
}

TEST(player_file, history_lines_in_any_order) {
    player_file_fixture f;
    // Each H line carries its own index, so entry 5 may come before entry 0. Five numbers are
    // split off (index, roll, chart, next, bonus) and the rest is text, which may hold colons and
    // quotes of its own.
    ASSERT_EQ(f.parse("H:5:100:2:0:50:Last: \"with\" a colon.\nH:0:40:1:2:55:First 'x:y'.\n"), 0);
    EXPECT_EQ(f.history[5].roll, 100);
    EXPECT_EQ(f.history[5].chart, 2);
    EXPECT_EQ(f.history[5].next, 0);
    EXPECT_EQ(f.history[5].bonus, 50);
    EXPECT_EQ(f.race_blocks.text(f.history[5].text), "Last: \"with\" a colon.");
    EXPECT_EQ(f.history[0].next, 2);
    EXPECT_EQ(f.history[0].bonus, 55);
    EXPECT_EQ(f.race_blocks.text(f.history[0].text), "First 'x:y'.");
    player_file_fixture g;
    // With four numbers before the text, the fifth field is not a bonus and the line is refused.
    EXPECT_EQ(g.parse("H:1:2:3:4:five fields\n"), PARSE_ERROR_GENERIC);
}

TEST(player_file, race_choice_names_must_come_first) {
    captured_messages messages;
    player_file_fixture f;
    // Names are resolved while the line is read, not after the whole file, so a class has to be
    // defined above the race that names it.
    EXPECT_EQ(f.parse("R:N:0:Human\nR:C:Warrior\n"), PARSE_ERROR_INVALID_FLAG);
    ASSERT_FALSE(messages.texts.empty());
    EXPECT_EQ(messages.texts.back(), "Unknown class flag 'Warrior'.");
    player_file_fixture g;
    EXPECT_EQ(g.parse("R:N:0:Human\nI:\nS:N:0:Plain\nS:A:Elf\n"), PARSE_ERROR_INVALID_FLAG);
    EXPECT_EQ(messages.texts.back(), "(1)Unknown race flag 'Elf'.");
}

// The choice words hold 64 classes; a class past them must not set a bit beyond the words.
TEST(player_file, class_bits_stop_at_the_choice_words) {
    // The class limit is 70, so records 63 and 64 both fit in the class table and the choice words
    // are the tighter bound.
    player_file_fixture f(3, 3, 70, 8, 2);
    ASSERT_EQ(f.parse("C:N:63:Last\nC:N:64:Beyond\nI:\nR:N:0:Human\nR:C:Last\n"), 0);
    // Class 63 is the last that fits: 63 / 32 picks word 1 and 63 % 32 picks bit 31.
    EXPECT_EQ(f.races[0].choice[1], 1u << 31);
    player_file_fixture g(3, 3, 70, 8, 2);
    // Defining class 64 is accepted; it is naming it in a choice line that fails, since its bit
    // would belong to a third word.
    EXPECT_EQ(g.parse("C:N:64:Beyond\nI:\nR:N:0:Human\nR:C:Beyond\n"), PARSE_ERROR_OBSOLETE_FILE);
}

} // namespace
