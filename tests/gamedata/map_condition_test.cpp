// Condition lines and expressions: tokens, functions, variables, and skipping without nesting.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "cave/wilderness.h"
#include "game/game_state.h"
#include "interface/savefile_names.h"
#include "game/quests.h"
#include "gamedata/map_file.h"
#include "gamedata/player_info.h"
#include "map_support.h"
#include "platform/system_names.h"
#include "player/player_type.h"

namespace {
// Runs the condition evaluator over many small expressions and checks the text it returns, since
// every result is a string, numbers and truth values included. The evaluator takes a cursor that
// it moves forward and reports the character that ended the token. This helper hides both for the
// tests that only want the value. Variables such as $TOWN are read from game globals, so tests set
// those first on a map_bench. The later tests feed whole condition lines through the map reader
// and count the rows that got through.
std::string eval(const char* expr, char* terminator = nullptr) {
    char buf[256];
    // The evaluator takes a writable cursor, so the literal is copied; an expression must fit in
    // 255 characters.
    std::strcpy(buf, expr);
    char* s = buf;
    char f = '\0';
    std::string v = evaluate_map_condition(&s, &f);
    if (terminator) *terminator = f;
    return v;
}
} // namespace

TEST(MapCondition, Expressions) {
    map_bench b;
    player->town_num = 1;
    player->inside_quest = 2;
    leaving_quest = 3;
    std::strcpy(savefile_base, "Hero");
    // Only "0" counts as false, so [IOR 0 x] gives "1". An unknown function or variable gives
    // "?o?o?" and a missing closing bracket "?x?x?". An unknown quest gives "-1", but an unknown
    // town counts as not destroyed and gives "0".
    struct {
        const char* expr;
        const char* value;
    } cases[] = {
        {"abc", "abc"},
        {"  abc def", "abc"},
        {"\"two words\" x", "\"two words\""},
        {"[IOR 0 0]", "0"},
        {"[IOR 0 x]", "1"},
        {"[AND 1 x]", "1"},
        {"[AND 1 0 1]", "0"},
        {"[NOT 0]", "1"},
        {"[NOT 1]", "0"},
        {"[EQU a a a]", "1"},
        {"[EQU a a b]", "0"},
        {"[LEQ a b c]", "1"},
        {"[LEQ b a]", "0"},
        {"[GEQ c b a]", "1"},
        {"[GEQ a b]", "0"},
        {"[NOT [EQU a b]]", "1"},
        {"[AND [EQU a a] [IOR 0 1]]", "1"},
        {"[]", "?o?o?"},
        {"[FOO 1 2]", "?o?o?"},
        {"[EQU a a", "?x?x?"},
        {"$NOTHING", "?o?o?"},
        {"$SYS", OSTVALE_SYS},
        {"$VARIANT", "Vyre"},
        {"$WILDERNESS", "NORMAL"},
        {"$TOWN", "1"},
        {"$QUEST_NUMBER", "2"},
        {"$LEAVING_QUEST", "3"},
        {"$PLAYER", "Hero"},
        {"$RACE", ""}, // no character yet
        {"$QUEST2", "1"},
        {"$QUEST3", "2"},
        {"$QUEST\"The Old Mill\"", "1"},
        {"$QUEST\"Nobody's Quest\"", "-1"},
        {"$QUEST99", "-1"},
        {"$TOWN_DESTROY3", "1"},
        {"$TOWN_DESTROY1", "0"},
        {"$TOWN_DESTROY50", "0"},
        {"[EQU $VARIANT Vyre]", "1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expr);
        EXPECT_EQ(eval(c.expr), c.value);
    }
}

// Two numeric variables in one expression once shared one buffer and so always compared equal.
TEST(MapCondition, NumericValuesDoNotShareABuffer) {
    map_bench b;
    player->town_num = 1;
    player->inside_quest = 2;
    // The values are 1 and 2, so they must differ; the same expression is true once both are 1.
    EXPECT_EQ(eval("[EQU $TOWN $QUEST_NUMBER]"), "0");
    player->inside_quest = 1;
    EXPECT_EQ(eval("[EQU $TOWN $QUEST_NUMBER]"), "1");
    // The smallest 16-bit value has the longest text, six characters with its sign, and must come
    // through whole.
    player->town_num = -32768;
    leaving_quest = 32767;
    EXPECT_EQ(eval("[EQU $TOWN -32768]"), "1");
    EXPECT_EQ(eval("[GEQ $LEAVING_QUEST $TOWN]"), "1");
}

TEST(MapCondition, DaytimeFollowsTheGameClock) {
    map_bench b;
    struct {
        s32 turn;
        const char* value;
    } cases[] = {{0, "1"}, {11 * 4800, "1"}, {12 * 4800, "0"}, {23 * 4800, "0"}, {24 * 4800, "1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.turn);
        turn = c.turn;
        EXPECT_EQ(eval("$DAYTIME"), c.value);
    }
    // The clock is a global, so it is set back for the tests that run after this one.
    turn = 0;
}

TEST(MapCondition, WildernessSetting) {
    map_bench b;
    no_wilderness_mode = true;
    EXPECT_EQ(eval("$WILDERNESS"), "NONE");
    no_wilderness_mode = false;
}

TEST(MapCondition, TerminatorAndCursor) {
    char buf[] = "[EQU a a] rest";
    char* s = buf;
    char f = 'x';
    EXPECT_EQ(evaluate_map_condition(&s, &f), "1");
    // The space after the closing bracket is consumed and reported, which leaves the cursor on the
    // next word.
    EXPECT_EQ(f, ' ');
    EXPECT_STREQ(s, "rest");
    // The end of the text is never stepped over.
    char end[] = "abc";
    s = end;
    EXPECT_EQ(evaluate_map_condition(&s, &f), "abc");
    EXPECT_EQ(f, '\0');
    // The cursor stops on the terminating zero itself, so a further call would still be inside the
    // buffer.
    EXPECT_EQ(s, end + 3);
}

TEST(MapCondition, ConditionLinesSkipWithoutNesting) {
    map_bench b;
    ASSERT_EQ(b.run("F:#:56\n"
                    "?:0\n"
                    "D:#\n"
                    "?:1\n" // met while skipping: it decides for what follows
                    "D:#\n"
                    "?:?o?o?\n"
                    "D:#\n"
                    "?:[EQU a b]\n"
                    "Z:an error never read\n"
                    "?:1\n"
                    "D:#\n"),
              0);
    // The rows after "?:1", "?:?o?o?" and the last "?:1" are drawn, which makes three. [EQU a b]
    // is "0", so the bad Z line is skipped without being parsed and raises no error.
    EXPECT_EQ(b.y, 3);
    ASSERT_EQ(b.run("F:#:56\n?:[FOO\nD:#\n?:00\nD:#\n"), 0); // "?x?x?" and "00" let lines through
    EXPECT_EQ(b.y, 2);
}

TEST(MapCondition, CharacterNames) {
    map_bench b;
    std::vector<player_race> races(2);
    std::vector<player_race_mod> mods(2);
    std::vector<player_class> classes(3);
    char race_names[] = "\0Dwarf\0";
    char mod_names[] = "\0Deep\0";
    char class_names[] = "\0Warrior\0Mage\0";
    races[1].title = 1;
    mods[1].title = 1;
    // Titles are offsets into the name block, where offset 0 is an empty string. Warrior fills 1
    // to 7, its zero is at 8, and Mage starts at 9.
    classes[2].title = 9;
    race_info = races.data();
    race_mod_info = mods.data();
    class_info = classes.data();
    rp_name = race_names;
    rmp_name = mod_names;
    c_name = class_names;
    max_rp_idx = 2;
    max_rmp_idx = 2;
    max_c_idx = 3;
    player->prace = 1;
    player->pracem = 1;
    player->pclass = 2;
    EXPECT_EQ(eval("$RACE"), "Dwarf");
    EXPECT_EQ(eval("$RACEMOD"), "Deep");
    EXPECT_EQ(eval("$CLASS"), "Mage");
    // The class table has three entries, so index 7 must give an empty name and not a read past
    // the end.
    player->pclass = 7; // beyond the table
    EXPECT_EQ(eval("$CLASS"), "");
    // The vectors and name arrays die with this test, so the globals must not keep pointing at
    // them, and the limits go back to 0 with them.
    race_info = nullptr;
    race_mod_info = nullptr;
    class_info = nullptr;
    rp_name = rmp_name = c_name = nullptr;
    max_rp_idx = max_rmp_idx = max_c_idx = 0;
}
