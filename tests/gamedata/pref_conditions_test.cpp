// Condition expressions: every operator, every variable, unknown words and unclosed operations.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "game/game_state.h"
#include "interface/savefile_names.h"
#include "gamedata/pref_file.h"
#include "player/player_type.h"
#include "pref_support.h"

namespace {

// Runs one expression on a writable copy, because pref_expression cuts the text in place and moves
// the pointer past what it read. The result is copied into a string while the buffer still exists,
// since it may point into it.
std::string evaluate(const std::string& text, char* end = nullptr, std::string* rest = nullptr) {
    std::vector<char> buf(text.begin(), text.end());
    buf.push_back('\0');
    char* s = buf.data();
    // A value that no test ends an expression with, so a character left unset would show up.
    char f = 'z';
    std::string value = pref_expression(&s, &f);
    if (end) *end = f;
    if (rest) *rest = s;
    return value;
}

struct expression_case {
    const char* text;
    const char* value;
};

void check_all(const expression_case* cases, size_t n) {
    for (size_t i = 0; i < n; i++) {
        SCOPED_TRACE(cases[i].text);
        EXPECT_EQ(evaluate(cases[i].text), cases[i].value);
    }
}

} // namespace

TEST(pref_conditions, operators) {
    // Any word but "0" counts as true, which is why "[NOT x]" gives 0. With no operands IOR gives
    // 0, while AND and NOT give 1. Comparisons need every neighbouring pair in order: "[LEQN 5 3
    // 7]" fails on 5 and 3 although 3 and 7 would pass. An unknown operator yields "?o?o?" and a
    // missing bracket "?x?x?".
    const expression_case cases[] = {
        {"0", "0"},
        {"  1", "1"},
        {"word", "word"},
        {"[IOR 0 0]", "0"},
        {"[IOR 0 x]", "1"},
        {"[IOR]", "0"},
        {"[AND 1 x]", "1"},
        {"[AND 1 0 1]", "0"},
        {"[AND]", "1"},
        {"[NOT 0]", "1"},
        {"[NOT x]", "0"},
        {"[NOT]", "1"},
        {"[EQU a a a]", "1"},
        {"[EQU a a b]", "0"},
        {"[EQU a]", "1"},
        {"[LEQ a b b c]", "1"},
        {"[LEQ b a]", "0"},
        {"[LEQ 10 9]", "1"}, // as text
        {"[GEQ c b a]", "1"},
        {"[GEQ a b]", "0"},
        {"[LEQN 5 3 7]", "0"},
        {"[LEQN 5 5 7]", "1"},
        {"[LEQN 10 9]", "0"}, // as numbers
        {"[GEQN 5 3 4]", "1"},
        {"[GEQN 5 6]", "0"},
        {"[AND [EQU a a] [NOT 0]]", "1"},
        {"[AND [EQU a a] [NOT 1]]", "0"},
        {"[FOO]", "?o?o?"},
        {"[FOO 1 2]", "?o?o?"},
        {"[]", "?o?o?"},
        {"[[EQU AND AND] 1]", "?o?o?"}, // the operator is the operand's value "1"
        {"[EQU a", "?x?x?"},
        {"[", "?x?x?"},
        {"[AND [EQU a a]", "?x?x?"},
    };
    check_all(cases, N_ELEMENTS(cases));
}

TEST(pref_conditions, variables_and_skills) {
    pref_world world;
    player->prace = 1;
    player->pracem = 1;
    player->pclass = 0;
    player->pspec = 1;
    std::strcpy(savefile_base, "Tam");
    // Skill values are kept in thousandths and SKILL reports whole points: 12345 / 1000 gives 12.
    world.skills[1].value = 12345;
    const expression_case cases[] = {
        {"$SYS", "win"},
        {"$KEYBOARD", "0"},
        {"$GRAF", ""},
        {"$RACE", "Elf"},
        {"$RACEMOD", "Grey"},
        {"$CLASS", "Archer"}, // the specialty, not the class
        {"$PLAYER", "Tam"},
        {"$UNKNOWN", "?o?o?"},
        {"$", "?o?o?"},
        {"[EQU $SYS win]", "1"},
        {"[EQU $RACE Elf Elf]", "1"},
        {"[SKILL Combat]", "12"},
        {"[SKILL Nothing Combat]", "12"}, // the last operand names the skill
        {"[SKILL Nothing]", "0"},
        {"[SKILL]", "0"},
        {"[GEQN [SKILL Combat] 12]", "1"},
    };
    check_all(cases, N_ELEMENTS(cases));

    // Rows outside the tables read as no name.
    player->prace = 2;
    // Class 0 has no title in slot 2, so the result is empty text; it does not fall back to the
    // name of the class.
    player->pspec = 2;
    EXPECT_EQ(evaluate("$RACE"), "");
    EXPECT_EQ(evaluate("$CLASS"), "");
    // The specialities end at the first slot without a title: one named after it is none.
    world.classes[0].spec[3].title = 9;
    player->pspec = 3;
    EXPECT_EQ(evaluate("$CLASS"), "");
    // The player record and the savefile name are globals, so they are cleared for the tests that
    // run after this one.
    player_record_wipe();
    savefile_base[0] = '\0';
}

TEST(pref_conditions, the_ending_character_is_cut_and_reported) {
    char end = 'z';
    std::string rest;
    // The character that ends a word is taken out of the text and handed back through the second
    // argument. Reading goes on after it, so the remainder is "rest" without the bracket.
    EXPECT_EQ(evaluate("abc]rest", &end, &rest), "abc");
    EXPECT_EQ(end, ']');
    EXPECT_EQ(rest, "rest");
    EXPECT_EQ(evaluate("[EQU a a] tail", &end, &rest), "1");
    EXPECT_EQ(end, ' ');
    EXPECT_EQ(rest, "tail");
    // At the end of the text there is nothing to step over: the reported character is the
    // terminator and the remainder is empty.
    EXPECT_EQ(evaluate("[EQU a a]", &end, &rest), "1");
    EXPECT_EQ(end, '\0');
    EXPECT_EQ(rest, "");
    EXPECT_EQ(evaluate("x\ty", &end, &rest), "x"); // a tab is not printable
    EXPECT_EQ(end, '\t');
}
