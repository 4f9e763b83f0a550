// The player file: classes, specialities, meta classes, and the bounds of every fixed array it fills.
#include <gtest/gtest.h>

#include "gamedata/datafile.h"
#include "gamedata/startup_tables.h"
#include "player_data_support.h"

namespace {

// Parses small player files and checks the stored records, the error codes and the limits of the
// arrays. The first letter of a line picks race, subrace, class or meta class, the second picks
// the field, and C:a: leads to a field of the class's latest speciality. Each parse has its own
// fixture, so no records carry over, and the fixture supplies the skills and abilities the lines
// name.
TEST(player_file_class, class_lines) {
    player_file_fixture f;
    ASSERT_EQ(f.parse("C:N:0:Warrior\nC:D:0:Strong.\nC:D:0:Simple.\nC:D:1:One\nC:D:1:Two\nC:D:1:Three\n"
                      "C:S:1:2:3:4:5:6:-20:1\nC:K:1:2:3:4:5:6:7:8\nC:X:9:10:11:12:13:14:15:16\nC:P:9:15\n"
                      "C:C:H:n:9000:40:5\nC:B:6:30:5\nC:k:+500:+100:Combat\nC:g:Tulkas\nC:g:Eru Iluvatar\n"
                      "C:O:23:1:1d1\nC:E:1:1:1:2:1:1\nC:G:AC_LEVEL\nC:Z:blink\nC:R:20:3\nC:F:SUST_DEX\n"
                      "C:b:10:Far Reach\n"),
              0);
    const player_class& c = f.classes[0];
    // C:D:0 lines join into one description with a newline between them, while each C:D:1 line
    // takes the next title slot. Three titles therefore leave titles[3] at 0.
    EXPECT_EQ(f.class_blocks.text(c.desc), "Strong.\nSimple.");
    EXPECT_EQ(f.class_blocks.text(c.titles[0]), "One");
    EXPECT_EQ(f.class_blocks.text(c.titles[2]), "Three");
    EXPECT_EQ(c.titles[3], 0u);
    // The first six numbers of the S line are the stat adjustments, so index 5 holds 6, and mana
    // and extra blows follow. The K line runs from 1 to 8 and the X line from 9 to 16, so checking
    // their ends shows a value that slipped by one place.
    EXPECT_EQ(c.c_adj[5], 6);
    EXPECT_EQ(c.mana, -20);
    EXPECT_EQ(c.extra_blows, 1);
    EXPECT_EQ(c.c_thb, 8);
    EXPECT_EQ(c.x_dis, 9);
    EXPECT_EQ(c.x_thb, 16);
    EXPECT_EQ(c.c_mhp, 9);
    EXPECT_EQ(c.c_exp, 15);
    // The first letter of the C line sets sense_heavy and the second sense_heavy_magic; H gives 1
    // and n gives 0.
    EXPECT_EQ(c.sense_heavy, 1);
    EXPECT_EQ(c.sense_heavy_magic, 0);
    EXPECT_EQ(c.sense_base, 9000);
    EXPECT_EQ(c.sense_pl, 40);
    EXPECT_EQ(c.sense_plus, 5);
    EXPECT_EQ(c.blow_num, 6);
    EXPECT_EQ(c.blow_wgt, 30);
    EXPECT_EQ(c.blow_mul, 5);
    EXPECT_EQ(c.skill_base[16], 500);
    // Each g line adds its god's bit to those already set.
    EXPECT_EQ(c.gods, (1u << GOD_TULKAS) | (1u << GOD_ERU));
    EXPECT_EQ(c.obj_num, 1);
    EXPECT_EQ(c.body_parts[3], 2);
    EXPECT_EQ(c.flags1, 1u << 7);
    EXPECT_EQ(c.powers[0], find_power("blink"));
    // The line C:R:20:3 selects level 20 and stores 3 there. The F line after it then sets its
    // flag in the slot of that level, so the order of the two lines matters.
    EXPECT_EQ(c.opval[20], 3);
    EXPECT_EQ(c.oflags2[20], 1u << 3);
    EXPECT_EQ(c.abilities[0].ability, 8);
}

TEST(player_file_class, gods_lines) {
    player_file_fixture f;
    ASSERT_EQ(f.parse("C:N:0:Priest\nC:g:All Gods\n"), 0);
    // "All Gods" sets all 32 bits instead of looking up one god.
    EXPECT_EQ(f.classes[0].gods, 0xFFFFFFFFu);
    player_file_fixture g;
    EXPECT_EQ(g.parse("C:N:0:Priest\nC:g:Nobody Known\n"), PARSE_ERROR_GENERIC);
    player_file_fixture h;
    EXPECT_EQ(h.parse("C:N:0:Priest\nC:g:tulkas\n"), PARSE_ERROR_GENERIC) << "god names compare exactly";
}

TEST(player_file_class, speciality_lines) {
    player_file_fixture f;
    ASSERT_EQ(f.parse("C:N:0:Warrior\nC:a:N:Swordsman\nC:a:D:Blades.\nC:a:D:Only.\nC:a:O:23:1:0:1d1\n"
                      "C:a:g:Tulkas\nC:a:k:+1:+2:Sword-mastery\nC:a:b:3:Heavy Blows\nC:a:G:NO_CUT\n"
                      "C:a:K:15000:Sword-mastery\nC:a:N:Axeman\n"),
              0);
    const player_spec& s = f.classes[0].spec[0];
    EXPECT_EQ(f.class_blocks.name(s.title), "Swordsman");
    EXPECT_EQ(f.class_blocks.text(s.desc), "Blades.\nOnly.");
    EXPECT_EQ(s.obj_num, 1);
    EXPECT_EQ(s.gods, 1u << GOD_TULKAS);
    // The k line gives base and modifier, +1 and +2, and both land at 18, the index of
    // Sword-mastery.
    EXPECT_EQ(s.skill_base[18], 1);
    EXPECT_EQ(s.skill_mod[18], 2);
    EXPECT_EQ(s.abilities[0].ability, 3);
    // The only b line filled slot 0; the slot after it is marked unused by level -1, not 0.
    EXPECT_EQ(s.abilities[1].level, -1);
    EXPECT_EQ(s.flags1, 1u << 11);
    EXPECT_EQ(s.autoskills[18], 15000);
    EXPECT_EQ(f.class_blocks.name(f.classes[0].spec[1].title), "Axeman");
    // A title of 0 marks a slot that holds no speciality.
    EXPECT_EQ(f.classes[0].spec[2].title, 0u);
}

TEST(player_file_class, a_class_header_clears_its_specialities) {
    player_file_fixture f;
    // An empty name is refused even when the class already exists. The second text repeats the
    // header with a name, which is accepted and clears the class's specialities and outfit.
    ASSERT_EQ(f.parse("C:N:0:Warrior\nC:a:N:Swordsman\nC:O:23:1:1d1\nC:N:0:\n"), PARSE_ERROR_GENERIC);
    player_file_fixture g;
    ASSERT_EQ(g.parse("C:N:0:Warrior\nC:a:N:Swordsman\nC:O:23:1:1d1\nC:N:0: again\n"), 0);
    EXPECT_EQ(g.classes[0].spec[0].title, 0u);
    EXPECT_EQ(g.classes[0].obj_num, 0);
    // Swordsman was stored in the same name block after Warrior, so " again" can no longer be
    // added to the end of the class name.
    EXPECT_EQ(g.class_name(0), "Warrior") << "the name extends only when it is the last one stored";
}

TEST(player_file_class, meta_classes) {
    player_file_fixture f;
    // Member names match classes whatever their case, and the class index is stored: WARRIOR gives
    // 0 and priest gives 2. A list shorter than its row ends with -1.
    ASSERT_EQ(
        f.parse("C:N:0:Warrior\nC:N:1:Mage\nC:N:2:Priest\nI:\nM:N:0:R:Fighters\nM:C:WARRIOR\nM:C:priest\n"
                "M:N:1:B:Casters\nM:C:Mage\n"),
        0);
    EXPECT_STREQ(f.metas[0].name, "Fighters");
    EXPECT_EQ(f.metas[0].color, 12);
    EXPECT_EQ(f.member(0, 0), 0);
    EXPECT_EQ(f.member(0, 1), 2);
    EXPECT_EQ(f.member(0, 2), -1);
    EXPECT_EQ(f.member(1, 0), 1);
    EXPECT_EQ(f.member(1, 1), -1);
    player_file_fixture g;
    EXPECT_EQ(g.parse("C:N:0:Warrior\nI:\nM:N:0:R:Fighters\nM:C:Nobody\n"), PARSE_ERROR_UNDEFINED_DIRECTIVE);
    player_file_fixture h;
    // Without the I: line the step from C:N:1 to M:N:0 counts as going backwards. In the first
    // text the I: line lets the numbering start at 0 again after class 2. Repeating the same index
    // is accepted, as C:N:0 followed by M:N:0 in other tests shows.
    EXPECT_EQ(h.parse("C:N:1:Mage\nM:N:0:R:Fighters\n"), PARSE_ERROR_NON_SEQUENTIAL_RECORDS);
}

TEST(player_file_class, line_errors) {
    const std::string c = "C:N:0:Warrior\n";
    // The code depends on which check comes first. R:Q before a header reports the missing header,
    // but M:Q reports an undefined directive. Index 3 is the first past the three races and index
    // 2 the first past the two meta classes. In R:k:1:+1:Combat the skill is known and only the
    // plus sign before the first number is missing.
    const struct {
        std::string lines;
        int code;
    } cases[] = {
        {"Q:what\n", PARSE_ERROR_UNDEFINED_DIRECTIVE},
        {"RN:0:Human\n", PARSE_ERROR_GENERIC},
        {"R:N\n", PARSE_ERROR_GENERIC},
        {"R:Q:what\n", PARSE_ERROR_MISSING_RECORD_HEADER},
        {"R:N:0:Human\nR:Q:what\n", PARSE_ERROR_UNDEFINED_DIRECTIVE},
        {"R:N:3:Past the count\n", PARSE_ERROR_OBSOLETE_FILE},
        {"R:S:1:2:3:4:5:6:7\n", PARSE_ERROR_MISSING_RECORD_HEADER},
        {"S:P:1:2:3\n", PARSE_ERROR_MISSING_RECORD_HEADER},
        {"C:S:1:2:3:4:5:6:7:8\n", PARSE_ERROR_MISSING_RECORD_HEADER},
        {"M:C:Warrior\n", PARSE_ERROR_MISSING_RECORD_HEADER},
        {"M:Q:what\n", PARSE_ERROR_UNDEFINED_DIRECTIVE},
        {"R:N:0:Human\nR:P:1:2:3\n", PARSE_ERROR_GENERIC},
        {"R:N:0:Human\nR:M:1:2:3:4:5:6:7:8:9\n", PARSE_ERROR_GENERIC},
        {"R:N:0:Human\nR:E:1:1:1:1:1\n", PARSE_ERROR_GENERIC},
        {"R:N:0:Human\nR:k:+1:+1:Nobody\n", PARSE_ERROR_GENERIC},
        {"R:N:0:Human\nR:k:1:+1:Combat\n", PARSE_ERROR_GENERIC},
        {"R:N:0:Human\nR:b:1:Nobody\n", PARSE_ERROR_GENERIC},
        {"R:N:0:Human\nR:b:1\n", PARSE_ERROR_GENERIC},
        {"R:N:0:Human\nR:Z:no such power\n", PARSE_ERROR_UNDEFINED_DIRECTIVE},
        {"R:N:0:Human\nR:O:23:1\n", PARSE_ERROR_GENERIC},
        {"R:N:0:Human\nR:O:23:1:2:3\n", PARSE_ERROR_GENERIC},
        {"R:N:0:Human\nR:G:NO_SUCH_FLAG\n", PARSE_ERROR_INVALID_FLAG},
        {"R:N:0:Human\nR:F:NO_SUCH_FLAG\n", PARSE_ERROR_INVALID_FLAG},
        {"R:N:0:Human\nR:R:10\n", PARSE_ERROR_GENERIC},
        {"S:N:0:Plain\nS:S:1:2:3:4:5:6:7\n", PARSE_ERROR_GENERIC},
        {c + "C:D:2:Other\n", PARSE_ERROR_UNDEFINED_DIRECTIVE},
        {c + "C:D:x\n", PARSE_ERROR_UNDEFINED_DIRECTIVE},
        {c + "C:P:9\n", PARSE_ERROR_GENERIC},
        {c + "C:B:6:30\n", PARSE_ERROR_GENERIC},
        {c + "C:X:1:2:3:4:5:6:7\n", PARSE_ERROR_GENERIC},
        {c + "C:Q:what\n", PARSE_ERROR_UNDEFINED_DIRECTIVE},
        {c + "C:a:D:No speciality yet\n", PARSE_ERROR_MISSING_RECORD_HEADER},
        {c + "C:a:N:One\nC:a:Q:what\n", PARSE_ERROR_UNDEFINED_DIRECTIVE},
        {c + "C:a:N:One\nC:a:K:100:Nobody\n", PARSE_ERROR_GENERIC},
        {c + "C:a:N:One\nC:a:K:Combat\n", PARSE_ERROR_GENERIC},
        {c + "C:a:N:One\nC:a:g:Nobody Known\n", PARSE_ERROR_GENERIC},
        {c + "M:N:0:x:Bad colour\n", PARSE_ERROR_GENERIC},
        {c + "M:N:0\n", PARSE_ERROR_GENERIC},
        {c + "M:N:2:R:Past the count\n", PARSE_ERROR_OBSOLETE_FILE},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.lines);
        // A new fixture for each row keeps a header read in one case from satisfying the next.
        player_file_fixture f;
        EXPECT_EQ(f.parse(t.lines), t.code);
    }
}

// Lines whose text starts at the seventh character must not be read from past the end of a short line.
TEST(player_file_class, short_lines_are_refused) {
    const char* cases[] = {
        "S:N:0:Plain\nS:D:\n",
        "S:N:0:Plain\nS:D:A\n",
        "S:N:0:Plain\nS:C:A\n",
        "C:N:0:Warrior\nC:D:0\n",
        "C:N:0:Warrior\nC:D:1\n",
        "C:N:0:Warrior\nC:a:\n",
        "C:N:0:Warrior\nC:a:N\n",
        "C:N:0:Warrior\nC:a:Nx\n",
        "C:N:0:Warrior\nC:C:H\n",
        "C:N:0:Warrior\nC:C:H:L\n",
        "M:N:0:R\n",
    };
    for (const char* lines : cases) {
        SCOPED_TRACE(lines);
        player_file_fixture f;
        EXPECT_EQ(f.parse(lines), PARSE_ERROR_GENERIC);
    }
    player_file_fixture g;
    // "S:D:A:" has six characters, so the seventh position is the ending zero and the text is
    // empty. "S:D:A" has five, which would put the seventh position beyond that zero, and is
    // refused above.
    ASSERT_EQ(g.parse("S:N:0:Plain\nS:D:A:\n"), 0) << "an empty text after the letter is fine";
    // The letter before the text is kept as the place; A gives 1.
    EXPECT_EQ(g.subraces[0].place, 1);
}

// Builds n copies of a line, which lets the two texts of a case differ by a single entry.
std::string repeat(const std::string& line, int n) {
    std::string out;
    for (int i = 0; i < n; i++)
        out += line;
    return out;
}

// Every fixed array the file fills refuses the entry past its end with an error, and the entry at the
// end is still taken.
TEST(player_file_class, fixed_arrays_refuse_entries_past_their_bounds) {
    const std::string race = "R:N:0:Human\n";
    const std::string cls = "C:N:0:Warrior\n";
    const std::string spec = cls + "C:a:N:One\n";
    std::string names;
    // S0 to S19 fill the 20 speciality slots, and the past-bound text adds S20 as the 21st.
    for (int i = 0; i < 20; i++)
        names += "C:a:N:S" + std::to_string(i) + "\n";
    // A name of 79 characters is the longest accepted; the past-bound text adds one x to make 80.
    std::string long_name(79, 'x');
    // Levels run from 0 to 50 and both ends are tried. Where an F line follows R:50, the flag must
    // also go into that last slot. The history limit of 8 and the limit of 3 members come from the
    // fixture's default counts. Repeating one class still uses up member slots, so a fourth
    // Warrior is refused.
    const struct {
        const char* what;
        std::string at_bound;
        std::string past_bound;
    } cases[] = {
        {"powers", race + repeat("R:Z:blink\n", 4), race + repeat("R:Z:blink\n", 5)},
        {"subrace powers", "S:N:0:P\n" + repeat("S:Z:blink\n", 4), "S:N:0:P\n" + repeat("S:Z:blink\n", 5)},
        {"class powers", cls + repeat("C:Z:blink\n", 4), cls + repeat("C:Z:blink\n", 5)},
        {"abilities", race + repeat("R:b:1:Far Reach\n", 10), race + repeat("R:b:1:Far Reach\n", 11)},
        {"class abilities", cls + repeat("C:b:1:Far Reach\n", 10), cls + repeat("C:b:1:Far Reach\n", 11)},
        {"speciality abilities", spec + repeat("C:a:b:1:Far Reach\n", 10),
         spec + repeat("C:a:b:1:Far Reach\n", 11)},
        {"outfit", race + repeat("R:O:1:1:1d1\n", 5), race + repeat("R:O:1:1:1d1\n", 6)},
        {"subrace outfit", "S:N:0:P\n" + repeat("S:O:1:1:1d1\n", 5),
         "S:N:0:P\n" + repeat("S:O:1:1:1d1\n", 6)},
        {"class outfit", cls + repeat("C:O:1:1:1d1\n", 5), cls + repeat("C:O:1:1:1d1\n", 6)},
        {"speciality outfit", spec + repeat("C:a:O:1:1:1d1\n", 5), spec + repeat("C:a:O:1:1:1d1\n", 6)},
        {"level", race + "R:R:50:1\n", race + "R:R:51:1\n"},
        {"negative level", race + "R:R:0:1\n", race + "R:R:-1:1\n"},
        {"subrace level", "S:N:0:P\nS:R:50:1\nS:F:SUST_STR\n", "S:N:0:P\nS:R:51:1\n"},
        {"class level", cls + "C:R:50:1\nC:F:SUST_STR\n", cls + "C:R:51:1\n"},
        {"history index", "H:7:100:1:0:50:Last\n", "H:8:100:1:0:50:Past\n"},
        {"negative history index", "H:0:100:1:0:50:First\n", "H:-1:100:1:0:50:Before\n"},
        {"titles", cls + repeat("C:D:1:T\n", 10), cls + repeat("C:D:1:T\n", 11)},
        {"specialities", cls + names, cls + names + "C:a:N:S20\n"},
        {"meta-class name", "M:N:0:R:" + long_name + "\n", "M:N:0:R:" + long_name + "x\n"},
        {"meta-class members", "C:N:0:Warrior\nM:N:0:R:F\n" + repeat("M:C:Warrior\n", 3),
         "C:N:0:Warrior\nM:N:0:R:F\n" + repeat("M:C:Warrior\n", 4)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        player_file_fixture ok;
        EXPECT_EQ(ok.parse(c.at_bound), 0);
        // The past-bound text needs empty arrays too, or the entries of the first parse would
        // already fill them.
        player_file_fixture past;
        // Running out of room gives the same code as an index past the count, distinct from the
        // generic code of a malformed line.
        EXPECT_EQ(past.parse(c.past_bound), PARSE_ERROR_OBSOLETE_FILE);
    }
}

} // namespace
