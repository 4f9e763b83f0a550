// Checking a script package's names against a data file.
#include "support/package_names.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <vector>

#include "support/lua_snippets.h"

namespace {

// Each remaining line becomes its list of words, split at whitespace. A file that can't be opened
// fails the expectation but doesn't stop the test: the result is then an empty list.
std::vector<std::vector<std::string>> read_lines(const std::string& file) {
    std::ifstream in(std::string(VYRE_TEST_DATA_DIR) + "/script/" + file);
    EXPECT_TRUE(in.good()) << file;
    std::vector<std::vector<std::string>> lines;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string s; words >> s;)
            w.push_back(s);
        lines.push_back(w);
    }
    return lines;
}

// Maps a signature letter to the type name the error text should carry. Both n and N fall through
// to "number".
const char* expected_kind(char letter) {
    switch (letter) {
    case 's':
        return "string";
    case 'o':
        return "object_type";
    case 't':
        return "obj_theme";
    case 'f':
        return "FILE";
    case 'm':
        return "monster_type";
    case 'p':
        return "magic_power";
    default:
        return "number";
    }
}

// The end of the field's name tells its kind: "[]" is a table, "{}" userdata, "$" a string, and a
// bare name a number. The field is taken by value because the mark is cut off before the script
// reads it, so "name$" is read as "name".
void expect_field(lua_State* L, const std::string& record, std::string field) {
    std::string kind = "number";
    if (field.size() > 2 && field.compare(field.size() - 2, 2, "[]") == 0) kind = "table";
    if (field.size() > 2 && field.compare(field.size() - 2, 2, "{}") == 0) kind = "userdata";
    // A kind other than number here means a two-character mark was found, so exactly two
    // characters go.
    if (kind != "number") field.resize(field.size() - 2);
    if (field.size() > 1 && field.back() == '$') {
        field.pop_back();
        kind = "string";
    }
    std::string got = run_lua(L, "return type((" + record + ")." + field + ")");
    if (kind == "string" && got == "nil") return; // a text field may hold none
    EXPECT_EQ(got, kind) << record << "." << field;
}

// The kind "string?" accepts nil as well as a string; other kinds must match exactly.
void expect_global(lua_State* L, const std::string& name, const std::string& kind) {
    std::string got = run_lua(L, "return type(" + name + ")");
    if (kind == "string?") {
        EXPECT_TRUE(got == "string" || got == "nil") << name << ": " << got;
    } else {
        EXPECT_EQ(got, kind) << name;
    }
}

// A whole list in valid_call wins over the signature; otherwise each letter is looked up in valid,
// where a letter without an entry throws.
std::vector<std::string> valid_args(const package_names& names, const std::string& fn,
                                    const std::string& sig) {
    std::vector<std::string> args;
    auto call = names.valid_call.find(fn);
    if (call != names.valid_call.end()) {
        // The split is at every comma, so no single argument in the list may contain one.
        std::istringstream in(call->second);
        for (std::string a; std::getline(in, a, ',');)
            args.push_back(a);
        return args;
    }
    for (char c : sig)
        args.push_back(names.valid.at(c));
    return args;
}

std::string joined(const std::vector<std::string>& args) {
    std::string s;
    for (size_t i = 0; i < args.size(); i++)
        s += (i ? ", " : "") + args[i];
    return s;
}

// Starts from one valid argument list and spoils one thing per call, so the error can be pinned to
// one argument number. The signature "-" means no arguments.
void expect_refusals(lua_State* L, const package_names& names, const std::string& fn, std::string sig) {
    SCOPED_TRACE(fn);
    if (sig == "-") sig.clear();
    const char* name = fn.c_str();
    // A function without arguments skips this check, since the empty call is its valid one.
    if (!sig.empty()) {
        EXPECT_EQ(run_lua(L, "return " + fn + "()"), fail_f(name, 1, "[no object]", expected_kind(sig[0])));
    }
    std::vector<std::string> args = valid_args(names, fn, sig);
    std::vector<std::string> extra = args;
    // With two valid arguments the extra one is third, so the error must name argument 3, a number
    // where no object belongs.
    extra.push_back("1");
    EXPECT_EQ(run_lua(L, "return " + fn + "(" + joined(extra) + ")"),
              fail_f(name, int(extra.size()), "number", "[no object]"));
    // For the signature "so", the second round keeps the string and passes a table as argument 2,
    // expecting "object_type". The list must be at least as long as the signature.
    for (size_t i = 0; i < sig.size(); i++) {
        std::vector<std::string> wrong = args;
        wrong[i] = "{}";
        EXPECT_EQ(run_lua(L, "return " + fn + "(" + joined(wrong) + ")"),
                  fail_f(name, int(i + 1), "table", expected_kind(sig[i])))
            << "argument " << i + 1;
    }
}

} // namespace

// The first word of a line picks the check, and the words after it are that check's operands.
void expect_package_names(lua_State* L, const package_names& names) {
    for (const auto& w : read_lines(names.file)) {
        if (w[0] == "constant") {
            for (size_t i = 1; i < w.size(); i++) {
                // Only the first '=' splits: "A=5" runs "return A" and expects the text "5".
                size_t eq = w[i].find('=');
                EXPECT_EQ(run_lua(L, "return " + w[i].substr(0, eq)), w[i].substr(eq + 1)) << w[i];
            }
        } else if (w[0] == "type") {
            EXPECT_EQ(run_lua(L, "return type(" + w[1] + ")"), "table") << w[1];
        } else if (w[0] == "field") {
            for (size_t i = 2; i < w.size(); i++)
                expect_field(L, names.records.at(w[1]), w[i]);
        } else if (w[0] == "global") {
            expect_global(L, w[1], w[2]);
        } else if (w[0] == "function") {
            EXPECT_EQ(run_lua(L, "return type(" + w[1] + ")"), "function") << w[1];
        }
    }
}

// The third word of a function line is its signature.
void expect_functions_refuse_wrong_calls(lua_State* L, const package_names& names) {
    for (const auto& w : read_lines(names.file))
        if (w[0] == "function" && !names.tested_apart.count(w[1])) expect_refusals(L, names, w[1], w[2]);
}
