// Spoiler files: the six files of the sample module as goldens, the wrap buffer as a table, the
// monster sentences of fixture races, the game left as it was, and a file that cannot be made.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/term.h"
#include "gamedata/file_paths.h"
#include "gamedata/init_game.h"
#include "gamedata/monster_info.h"
#include "gamedata/object_info.h"
#include "interface/spoiler_monsters.h"
#include "interface/spoilers.h"
#include "monsters/monster_flags.h"
#include "support/golden_picture.h"
#include "support/headless_session.h"
#include "support/key_script.h"
#include "support/shown_messages.h"
#include "support/temp_dir.h"
#include "support/temp_lib.h"

namespace {

// Binary mode keeps the bytes as written, so the comparison with the golden sees the real line
// ends. A file that is not there gives an empty string.
std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool said(const std::string& text) {
    for (const std::string& m : shown())
        if (m.find(text) != std::string::npos) return true;
    return false;
}

// What the writer put into a scratch spoiler file.
template <typename F> std::string written(F write) {
    // The spoiler writers print to this global stream, so a temporary file is put in its place
    // while one of them runs.
    spoiler_file = std::tmpfile();
    write();
    std::fflush(spoiler_file);
    // A stream has to be repositioned or flushed between writing and reading; this also goes back
    // to the start of the text.
    std::rewind(spoiler_file);
    std::string out;
    // The character is kept as an int so that EOF differs from any byte in the file.
    for (int c; (c = std::fgetc(spoiler_file)) != EOF;)
        out += char(c);
    // Closing removes the temporary file, and the global is cleared so that it does not keep a
    // closed stream.
    std::fclose(spoiler_file);
    spoiler_file = nullptr;
    return out;
}

} // namespace

// The pieces of a case go in one call after another and a null pointer ends the paragraph, so text
// is joined across calls. The expected strings also show that blanks at the end of a line are
// dropped, and that a paragraph without text is just an empty line.
TEST(spoiler_wrap, lines_break_at_75_columns_and_where_forced) {
    struct wrap_case {
        const char* what;
        std::vector<std::string> pieces;
        std::string expected;
    };
    // Has no blank to break at, so it is cut after 75 letters and the other 5 start the next line.
    std::string long_word(80, 'x');
    std::string words;
    // Makes 100 characters. Fifteen words with the blanks between them take 74 columns and a
    // sixteenth would reach 79, so the other five go to the second line.
    for (int i = 0; i < 20; i++)
        words += "word ";
    // The control character's literal is split before the c because c is a hex digit and would
    // otherwise be read as part of the escape. In the last case the blank after 75 letters would
    // open the new line, and it is dropped.
    const wrap_case cases[] = {
        {"a short paragraph", {"Hello ", "world.  "}, "Hello world.\n\n"},
        {"an empty paragraph", {}, "\n"},
        {"a forced break", {"one\ntwo"}, "one\ntwo\n\n"},
        {"two forced breaks make an empty line", {"one\n\ntwo"}, "one\n\ntwo\n\n"},
        {"control characters are blanks",
         {"a\tb\x01"
          "c"},
         "a b c\n\n"},
        {"words wrap at the last blank",
         {words},
         "word word word word word word word word word word word word word word word\nword word word word "
         "word\n\n"},
        {"a word longer than a line is cut",
         {long_word},
         std::string(75, 'x') + "\n" + std::string(5, 'x') + "\n\n"},
        {"a blank at a line's start is dropped",
         {std::string(75, 'y') + " z"},
         std::string(75, 'y') + "\nz\n\n"},
    };
    for (const wrap_case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(written([&] {
                      for (const std::string& p : c.pieces)
                          spoiler_wrap_text(p.c_str());
                      // Writes out the line still being held and the empty line after the
                      // paragraph. Without it the last words would be missing from the result.
                      spoiler_wrap_text(nullptr);
                  }),
                  c.expected);
    }
}

namespace {

// Replaces the name and text tables with small local ones. A race refers to its strings by offset,
// and both buffers begin with a zero byte, so offset 0 is an empty string and offset 1 is the real
// text.
struct fixture_races : testing::Test {
    // Value-initialised, so flags, blows, rarity, armour and experience are zero until a test sets
    // them. Race 0 is not used.
    std::vector<monster_race> races = std::vector<monster_race>(2);
    char names[32] = "\0cave rat";
    char texts[32] = "\0A rat.";
    char *saved_names = r_name, *saved_texts = r_text;
    void SetUp() override {
        races[1].name = 1;
        races[1].text = 1;
        races[1].speed = 110;
        races[1].hdice = 2;
        races[1].hside = 4;
        races[1].level = 3;
        races[1].d_attr = 7;
        races[1].d_char = 'r';
        races[1].aaf = 20;
        races[1].sleep = 30;
        r_name = names;
        r_text = texts;
    }
    void TearDown() override {
        // The buffers go away with the fixture, so the globals must stop pointing at them.
        r_name = saved_names;
        r_text = saved_texts;
    }
    std::string paragraph() {
        return written([&] { spoiler_race_paragraph(1, &races[1]); });
    }
};

} // namespace

TEST_F(fixture_races, a_race_without_flags_is_a_creature_that_moves_normally) {
    // The numbers can be followed from SetUp: a speed of 110 is shown as +0, 2 dice of 4 sides as
    // 2d4, and a range of 20 grids as 200 feet. Colour 7 is named Umber. The text also goes
    // through the wrap buffer, so its line breaks are part of what is expected.
    EXPECT_EQ(paragraph(), "The cave rat  (Umber 'r')\n"
                           "=== Num:1  Lev:3  Rar:0  Spd:+0  Hp:2d4  Ac:0  Exp:0\n"
                           "A rat. This creature moves normally.  It takes quite a while to see\n"
                           "intruders, which it may notice from 200 feet.\n\n");
}

// Only blows with a method are listed, and the joiners run over those alone.
TEST_F(fixture_races, a_gap_among_the_blows_is_skipped) {
    // The sex flag chooses the pronoun, which is She here.
    races[1].flags1 = RF1_FEMALE;
    // A blow is given as method, effect, dice and sides. One die of three sides reads 1d3, while
    // the two dice of one side in the third blow can roll only 2 and are shown as that number.
    races[1].blow[0] = {1, 1, 1, 3};
    // A method of 0 marks the gap. The blows after it still have to be listed, with the comma and
    // the final "and" falling as if it were not there.
    races[1].blow[1] = {0, 0, 0, 0};
    races[1].blow[2] = {6, 2, 2, 1};
    // With no effect and no dice, just the verb is left.
    races[1].blow[3] = {5, 0, 0, 0};
    std::string text = paragraph();
    // The wrapping may put a line break inside the sentence, so breaks become blanks before the
    // search.
    for (char& c : text)
        if (c == '\n') c = ' ';
    EXPECT_NE(text.find("She can hit to attack with damage 1d3, bite to poison with damage 2, and claw."),
              std::string::npos)
        << text;
}

TEST_F(fixture_races, flags_make_their_sentences) {
    races[1].flags1 = RF1_UNIQUE | RF1_MALE | RF1_DROP_90 | RF1_DROP_GOOD | RF1_NEVER_BLOW;
    races[1].flags2 = RF2_SMART | RF2_OPEN_DOOR | RF2_BASH_DOOR;
    races[1].flags3 = RF3_EVIL | RF3_ORC | RF3_IM_FIRE | RF3_IM_COLD | RF3_NO_FEAR;
    races[1].flags4 = RF4_BR_FIRE;
    races[1].flags5 = RF5_BO_COLD | RF5_BLIND;
    // Both frequencies are 25 in a hundred, which the sentence gives as 1 time in 4.
    races[1].freq_spell = 25;
    races[1].freq_inate = 25;
    std::string text = paragraph();
    // Each phrase is looked for by itself, so a failure names the sentence that is wrong. The
    // bracketed U marks a unique, which also goes without the article that the plain race has.
    for (const char* part :
         {"[U] cave rat", "This evil orc moves normally.", "He may breathe fire, and is also magical,",
          "casting spells intelligently which produce frost bolts or blind; 1 time in 4.",
          "He can open doors and bash down doors.", "He resists fire and cold.", "He cannot be frightened.",
          "He will carry one or two good objects.", "He has no physical attacks."}) {
        // A copy is flattened, so the failure message can show the paragraph with its real line
        // breaks.
        std::string flat = text;
        for (char& c : flat)
            if (c == '\n') c = ' ';
        EXPECT_NE(flat.find(part), std::string::npos) << part << "\n" << text;
    }
}

namespace {

// The sample module and the terminal are members, so both are there when SetUp starts the game,
// and they are destroyed in reverse order after TearDown.
struct sample_spoilers : testing::Test {
    temp_lib lib;
    headless_session session;
    temp_dir out;
    // The directory global is a plain char pointer, so it needs a writable string that lives as
    // long as the test.
    std::string folder = out.path;
    char* saved_user = nullptr;
    void SetUp() override {
        init_game();
        // Saved after init_game, so what TearDown puts back is the value in force once the game
        // has started.
        saved_user = OSTVALE_DIR_USER;
        OSTVALE_DIR_USER = folder.data();
    }
    void TearDown() override { OSTVALE_DIR_USER = saved_user; }
};

} // namespace

// Each file on the sample module, and the game as it was before: the kinds' awareness and the
// artifacts' generation counts.
TEST_F(sample_spoilers, each_file_is_written_and_the_game_left_as_found) {
    // Copies of both fields are taken before any writer runs and compared after the last one. A
    // difference therefore tells that some writer left a trace, but not which.
    std::vector<s8> aware;
    for (int k = 0; k < max_k_idx; k++)
        aware.push_back(k_info[k].aware);
    std::vector<byte> made;
    for (int a = 0; a < max_a_idx; a++)
        made.push_back(a_info[a].cur_num);
    struct spoiler_case {
        void (*write)(const char*);
        const char* file;
    };
    const spoiler_case cases[] = {
        {spoil_obj_desc, "obj-desc.spo"}, {spoil_artifact, "artifact.spo"}, {spoil_mon_desc, "mon-desc.spo"},
        {spoil_mon_info, "mon-info.spo"}, {spoil_essences, "ess-info.spo"}, {spoil_spells, "spell.spo"},
    };
    shown_start();
    for (const spoiler_case& c : cases) {
        SCOPED_TRACE(c.file);
        // Otherwise the success message of the file before could pass for this one's.
        shown_clear();
        c.write(c.file);
        EXPECT_TRUE(said("Successfully created a spoiler file."));
        check_golden_in("spoilers", c.file, read_file(out.file(c.file)));
    }
    shown_stop();
    for (int k = 0; k < max_k_idx; k++)
        EXPECT_EQ(k_info[k].aware, aware[size_t(k)]) << "kind " << k;
    for (int a = 0; a < max_a_idx; a++)
        EXPECT_EQ(a_info[a].cur_num, made[size_t(a)]) << "artifact " << a;
}

// A file that cannot be made leaves the menu on screen with the message; nothing says it was made.
TEST_F(sample_spoilers, a_file_that_cannot_be_created_keeps_the_menu) {
    // The folder does not exist, so opening a file within it fails.
    std::string missing = folder + "/no such folder";
    OSTVALE_DIR_USER = missing.data();
    session.backend.set_script_end(headless_script_end::fail);
    test_keys::type_each(session.backend, "3");
    // Takes away the calls recorded so far, so that the positions found below belong to the
    // command.
    session.take_calls();
    do_cmd_spoilers();
    // The message is drawn over the menu, which is drawn once before it and not again until it was read.
    std::vector<std::string> calls = session.take_drawing();
    // -1 means not found. For the menu the first drawing is kept, for the two messages the last.
    int menu = -1, message = -1, success = -1;
    for (int i = 0; i < int(calls.size()); i++) {
        if (menu < 0 && calls[size_t(i)].find("Create a spoiler file.") != std::string::npos) menu = i;
        // The message line is drawn a word at a time.
        if (calls[size_t(i)].find("\"Cannot\"") != std::string::npos) message = i;
        if (calls[size_t(i)].find("\"Successfully\"") != std::string::npos) success = i;
    }
    EXPECT_GE(menu, 0);
    // With the menu found, this also proves that the message was drawn, since -1 could not be
    // greater.
    EXPECT_GT(message, menu);
    EXPECT_EQ(success, -1);
    EXPECT_NE(screen_text(session.backend).find("(3) Brief Monster Info (mon-desc.spo)"), std::string::npos);
}
