// Condition expressions of map files: tokens, the six functions and the variables.
#include <cctype>
#include <cstdlib>
#include <cstring>

#include "cave/wilderness.h"
#include "foundation/game_time.h"
#include "game/game_state.h"
#include "interface/savefile_names.h"
#include "game/quests.h"
#include "gamedata/condition_names.h"
#include "gamedata/line_numbers.h"
#include "gamedata/map_file.h"
#include "gamedata/player_info.h"
#include "platform/system_names.h"
#include "player/player_type.h"

namespace {

const char* const UNKNOWN = "?o?o?";
const char* const UNCLOSED = "?x?x?";

// Whole decimal number, or -1 when s is not one (a number past 32 bits is none).
int number_or_minus_one(const char* s) {
    for (const char* t = s; *t; t++)
        if (!std::isdigit(static_cast<unsigned char>(*t))) return -1;
    s32 n = 0;
    return read_whole_number(s, &n) ? n : -1;
}

// A quest or town number outside its table reads as no quest (-1) and a standing town (0).
std::string quest_status(const char* rest) {
    int q = rest[0] == '"' ? quest_by_quoted_name(rest) : number_or_minus_one(rest);
    if (q < 0 || !quest_aux || q >= max_q_idx) return "-1";
    return std::to_string(quest_aux[q].status);
}

std::string town_destroyed(const char* rest) {
    int t = number_or_minus_one(rest);
    if (t < 0 || !town_info || t >= max_towns) return "0";
    return std::to_string(town_info[t].destroyed);
}

std::string daytime() {
    int hour = bst(BST_HOUR, turn);
    return (hour >= 6 && hour <= 17) ? "1" : "0";
}

struct exact_variable {
    const char* name;
    std::string (*value)();
};

const exact_variable exact_variables[] = {
    {"SYS", [] { return condition_text(OSTVALE_SYS); }},
    {"GRAF", [] { return condition_text(OSTVALE_GRAF); }},
    {"RACE", condition_race_name},
    {"RACEMOD", condition_race_mod_name},
    {"CLASS", condition_class_name},
    {"PLAYER", [] { return std::string(savefile_base); }},
    {"TOWN", [] { return std::to_string(player->town_num); }},
    {"QUEST_NUMBER", [] { return std::to_string(player->inside_quest); }},
    {"LEAVING_QUEST", [] { return std::to_string(leaving_quest); }},
    {"VARIANT", [] { return std::string("Vyre"); }},
    {"WILDERNESS", [] { return std::string(no_wilderness_mode ? "NONE" : "NORMAL"); }},
};

struct prefix_variable {
    const char* prefix;
    std::string (*value)(const char* rest);
};

// Tried in order after the exact names, so "$TOWN" and "$QUEST_NUMBER" never reach these.
const prefix_variable prefix_variables[] = {
    {"TOWN_DESTROY", town_destroyed},
    {"DAYTIME", [](const char*) { return daytime(); }},
    {"QUEST", quest_status},
};

std::string variable_value(const char* name) {
    for (const auto& v : exact_variables)
        if (!std::strcmp(name, v.name)) return v.value();
    for (const auto& v : prefix_variables) {
        size_t n = std::strlen(v.prefix);
        if (!std::strncmp(name, v.prefix, n)) return v.value(name + n);
    }
    return UNKNOWN;
}

// Cuts the token at s: printable characters, spaces only inside double quotes, up to '[' or ']'.
char* token_end(char* s) {
    bool quoted = false;
    while (std::isprint(static_cast<unsigned char>(*s))) {
        if (*s == '"') quoted = !quoted;
        if (*s == '[' || *s == ']' || (*s == ' ' && !quoted)) break;
        s++;
    }
    return s;
}

// Remembers the character at s as the terminator, cuts the text there and steps past it; the end of
// the text is never stepped over.
char cut_at(char** s) {
    char f = **s;
    if (f) *(*s)++ = '\0';
    return f;
}

enum map_function { F_IOR, F_AND, F_NOT, F_EQU, F_LEQ, F_GEQ, F_NONE };

map_function function_named(const std::string& name) {
    static const char* const names[] = {"IOR", "AND", "NOT", "EQU", "LEQ", "GEQ"};
    for (int i = 0; i < F_NONE; i++)
        if (name == names[i]) return static_cast<map_function>(i);
    return F_NONE;
}

// Applies one argument t (after the previous argument p) to the running value v.
void apply_argument(map_function fn, const std::string& p, const std::string& t, bool first, std::string* v) {
    if (t.empty()) return;
    switch (fn) {
    case F_IOR:
        if (t != "0") v->assign(1, '1');
        break;
    case F_AND:
        if (t == "0") v->assign(1, '0');
        break;
    case F_NOT:
        if (t == "1") *v = "0";
        break;
    case F_EQU:
        if (!first && p != t) *v = "0";
        break;
    case F_LEQ:
        if (!first && std::strcmp(p.c_str(), t.c_str()) > 0) *v = "0";
        break;
    case F_GEQ:
        if (!first && std::strcmp(p.c_str(), t.c_str()) < 0) *v = "0";
        break;
    case F_NONE:
        break;
    }
}

std::string evaluate_function(char** cursor, char* terminator) {
    char* s = *cursor + 1;
    char f = '\0';
    std::string name = evaluate_map_condition(&s, &f);
    map_function fn = name.empty() ? F_NONE : function_named(name);
    std::string v = fn == F_IOR ? "0" : (fn == F_NONE ? UNKNOWN : "1");
    std::string p;
    bool first = true;
    while (*s && f != ']') {
        std::string t = evaluate_map_condition(&s, &f);
        apply_argument(fn, p, t, first, &v);
        p = t;
        first = false;
    }
    if (f != ']') v = UNCLOSED;
    f = cut_at(&s);
    *terminator = f;
    *cursor = s;
    return v;
}

} // namespace

// The quest named in double quotes (quotes included in the text); -1 when none has that name.
int quest_by_quoted_name(const char* quoted) {
    std::string name = quoted;
    if (name.size() >= 2 && name.front() == '"' && name.back() == '"') name = name.substr(1, name.size() - 2);
    for (int i = 0; quest_aux && i < max_q_idx; i++)
        if (name == quest_aux[i].name) return i;
    return -1;
}

std::string evaluate_map_condition(char** cursor, char* terminator) {
    char* s = *cursor;
    while (std::isspace(static_cast<unsigned char>(*s)))
        s++;
    *cursor = s;
    if (*s == '[') return evaluate_function(cursor, terminator);
    char* b = s;
    s = token_end(s);
    char f = cut_at(&s);
    *terminator = f;
    *cursor = s;
    if (*b == '$') return variable_value(b + 1);
    return b;
}
