// Condition expressions of preference files: operations in brackets, variables and plain words.
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "game/game_state.h"
#include "interface/savefile_names.h"
#include "gamedata/condition_names.h"
#include "gamedata/line_numbers.h"
#include "gamedata/player_info.h"
#include "gamedata/pref_file.h"
#include "gamedata/skill_file.h"
#include "platform/system_names.h"
#include "player/player_type.h"
#include "player/skills.h"

namespace {

// Evaluates an expression by recursion, directly in the caller's text, which it cuts into words as
// it goes. pref_expression returns a plain word or a variable's value, or passes a "[" to
// evaluate_operation, which calls it back for the name and each operand and then applies the
// operator. Every result is text, with "1" and "0" for true and false. Both markers here differ
// from "0", so a condition line that yields one does not skip the lines after it.
const char* const UNKNOWN = "?o?o?";
const char* const UNCLOSED = "?x?x?";

using operands = std::vector<std::string>;

struct pref_variable {
    const char* name;
    std::string (*value)();
};

const pref_variable pref_variables[] = {
    {"$SYS", [] { return condition_text(OSTVALE_SYS); }},
    {"$KEYBOARD", [] { return condition_text(OSTVALE_KEYBOARD); }},
    {"$GRAF", [] { return condition_text(OSTVALE_GRAF); }},
    {"$RACE", condition_race_name},
    {"$RACEMOD", condition_race_mod_name},
    {"$CLASS", condition_specialty_name},
    {"$PLAYER", [] { return std::string(savefile_base); }},
};

std::string variable_value(const char* name) {
    for (const pref_variable& v : pref_variables)
        if (!std::strcmp(name, v.name)) return v.value();
    return UNKNOWN;
}

// A number past 32 bits compares as 0, as text without a number does.
long number_of(const std::string& s) {
    s32 n = 0;
    return read_leading_number(s.c_str(), &n) ? n : 0;
}

std::string truth(bool b) {
    return b ? "1" : "0";
}

// Only the exact text "0" counts as unset; "00" and "?o?o?" are both set.
bool any_set(const operands& ops) {
    for (const std::string& t : ops)
        if (t != "0") return true;
    return false;
}

// Operands reach the operators without the empty ones.

std::string op_ior(const operands& ops) {
    return truth(any_set(ops));
}

// Without operands this gives "1", where IOR gives "0".
std::string op_and(const operands& ops) {
    for (const std::string& t : ops)
        if (t == "0") return truth(false);
    return truth(true);
}

// True only when no operand is set, so "[NOT 0 1]" gives "0" and "[NOT 0 0]" gives "1".
std::string op_not(const operands& ops) {
    return truth(!any_set(ops));
}

// Each operand against the one before it, as text.
std::string op_equ(const operands& ops) {
    for (size_t i = 1; i < ops.size(); i++)
        if (ops[i] != ops[i - 1]) return truth(false);
    return truth(true);
}

// Neighbours are compared in text order, where "10" comes before "9": "[LEQ 9 10]" gives "0", but
// "[LEQN 9 10]" gives "1".
std::string op_leq(const operands& ops) {
    for (size_t i = 1; i < ops.size(); i++)
        if (ops[i] < ops[i - 1]) return truth(false);
    return truth(true);
}

std::string op_geq(const operands& ops) {
    for (size_t i = 1; i < ops.size(); i++)
        if (ops[i] > ops[i - 1]) return truth(false);
    return truth(true);
}

// Each later operand against the first, as numbers.
std::string op_leqn(const operands& ops) {
    // "[LEQN 1 5 3]" gives "1", since 5 and 3 are both at least 1, although the row does not
    // ascend.
    for (size_t i = 1; i < ops.size(); i++)
        if (number_of(ops[i]) < number_of(ops[0])) return truth(false);
    return truth(true);
}

std::string op_geqn(const operands& ops) {
    for (size_t i = 1; i < ops.size(); i++)
        if (number_of(ops[i]) > number_of(ops[0])) return truth(false);
    return truth(true);
}

// The skill named by the last operand.
std::string op_skill(const operands& ops) {
    if (ops.empty()) return "0";
    int skill = find_skill(ops.back().c_str());
    if (skill < 0) return "0";
    return std::to_string(get_skill(skill));
}

struct pref_operator {
    const char* name;
    std::string (*value)(const operands& ops);
};

const pref_operator pref_operators[] = {
    {"IOR", op_ior}, {"AND", op_and},   {"NOT", op_not},   {"EQU", op_equ},     {"LEQ", op_leq},
    {"GEQ", op_geq}, {"LEQN", op_leqn}, {"GEQN", op_geqn}, {"SKILL", op_skill},
};

// Cuts the character at *s out of the text and steps past it; the end of the text is never passed.
char cut_at(char** s) {
    char f = **s;
    if (f) *(*s)++ = '\0';
    return f;
}

std::string evaluate_operation(char** text, char* end_char) {
    char* s = *text + 1;
    char f = '\0';
    std::string name = pref_expression(&s, &f);
    operands ops;
    // A name that ends at "]", as in "[AND]", leaves no operands to read. A nested operation
    // reports the character after its own "]": in "[AND 1 [NOT 0]]" that is the outer "]", which
    // ends this loop.
    while (*s && f != ']') {
        std::string t = pref_expression(&s, &f);
        // A space before "]" produces an empty word. Kept, it would count as a set operand.
        if (!t.empty()) ops.push_back(t);
    }
    std::string value = UNKNOWN;
    for (const pref_operator& op : pref_operators)
        if (name == op.name) value = op.value(ops);
    // Tested last, so that a missing bracket replaces even the result of a known operator.
    if (f != ']') value = UNCLOSED;
    *end_char = cut_at(&s);
    *text = s;
    return value;
}

} // namespace

std::string pref_expression(char** text, char* end_char) {
    char* s = *text;
    while (std::isspace(static_cast<unsigned char>(*s)))
        s++;
    *text = s;
    if (*s == '[') return evaluate_operation(text, end_char);
    // The word stays in the caller's text and gets its terminator when cut_at overwrites the
    // character that ended it.
    char* word = s;
    while (std::isprint(static_cast<unsigned char>(*s)) && *s != ' ' && *s != '[' && *s != ']')
        s++;
    *end_char = cut_at(&s);
    *text = s;
    if (*word == '$') return variable_value(word);
    // The return type makes this a copy, so later changes to the line do not reach it.
    return word;
}
