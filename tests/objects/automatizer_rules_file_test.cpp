// The player's rules file as the engine reads it, and the sample module's rules that it builds: only the
// rule-building calls are in reach, rules nest a bounded depth, and the editor draws a deep rule by the
// rows it shows.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "foundation/script_host.h"
#include "gamedata/file_paths.h"
#include "objects/automatizer.h"
#include "support/headless_session.h"
#include "support/key_script.h"
#include "support/shown_messages.h"
#include "support/temp_lib.h"

namespace {

struct RulesFile : testing::Test {
    temp_lib lib;
    headless_session session;
    void SetUp() override {
        shown_start();
        lib.use();
        ASSERT_TRUE(vyre_dofile("automatizer.lua"));
        exec_lua("__rules = {} __rules_max = 0");
    }
    void TearDown() override {
        automatizer_enabled = FALSE;
        exec_lua(
            "__rules = {} __rules_max = 0 apply_rules = nil easy_add_rule = nil auto_aux = nil xml = nil "
            "rule_node = nil automatizer_add_rule = nil automatizer_node = nil automatizer_tree_fault = nil "
            "automatizer_depth_max = nil");
        shown_stop();
    }
    void load(const std::string& text) {
        lib.write("user/automat.atm", text);
        shown_clear();
        ASSERT_TRUE(automatizer_load_rules(OSTVALE_DIR_USER, "automat.atm"));
    }
    std::string names() {
        std::string out;
        for (const std::string& n : automatizer_rule_names())
            out += n + ";";
        return out;
    }
    bool told(const std::string& part) {
        for (const std::string& line : shown())
            if (line.find(part) != std::string::npos) return true;
        return false;
    }
};

// A depth-n chain of "not" clauses around one name clause, as a rules file builds it.
std::string nested_rule(const char* name, int nots) {
    return "local n = rule_node('name', {}, 'torch', {})\n"
           "for i = 1, " +
           std::to_string(nots) + " do n = rule_node('not', {}, nil, {n}) end\n" +
           "automatizer_add_rule(rule_node('rule', {name = '" + name + "', type = 'destroy'}, nil, {n}))\n";
}

// The file ran as a full script: a rules file from someone else could write files or run commands.
TEST_F(RulesFile, AFileReachesOnlyTheRuleBuildingCalls) {
    const std::string marker = lib.file("user/written");
    lib.write("user/victim", "keep me");
    const std::string victim = lib.file("user/victim");
    struct row {
        const char* what;
        std::string text;
        const char* error;
    };
    const row rows[] = {
        {"io", "io.open('" + marker + "', 'w'):write('x')", "global 'io'"},
        {"os", "os.remove('" + victim + "')", "global 'os'"},
        {"require", "require('os').remove('" + victim + "')", "global 'require'"},
        {"load", "load(\"os.remove('" + victim + "')\")()", "global 'load'"},
        {"the globals", "_G.os.remove('" + victim + "')", "global '_G'"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        load(r.text);
        EXPECT_TRUE(told(r.error));
        EXPECT_FALSE(std::filesystem::exists(marker));
        EXPECT_TRUE(std::filesystem::exists(victim));
    }
    // What the editor writes still loads, comments, escapes and numbers included.
    load(
        "-- Object rules of the automatizer\n"
        "automatizer_add_rule(rule_node(\"rule\", {name = \"Keep \\\"it\\\"\", type = \"destroy\"}, nil, "
        "{rule_node(\"sval\", {max = 3, min = 0}, nil, {}), rule_node(\"contain\", {}, \"ration\", {})}))\n");
    EXPECT_EQ(names(), "Keep \"it\";");
    EXPECT_EQ(exec_lua("return __rules[0].table.kids[1].args.max"), 3);
    EXPECT_STREQ(string_exec_lua("return __rules[0].table.kids[2].value"), "ration");
}

// A precompiled chunk is not checked by the interpreter; the file went in whatever it held.
TEST_F(RulesFile, APrecompiledFileIsRefused) {
    lib.write("user/victim", "keep me");
    const std::string victim = lib.file("user/victim");
    lua_State* L = script_host_state();
    ASSERT_EQ(luaL_loadstring(L, ("os.remove('" + victim + "')").c_str()), LUA_OK);
    std::string chunk;
    lua_dump(
        L,
        [](lua_State*, const void* p, size_t n, void* out) {
            static_cast<std::string*>(out)->append(static_cast<const char*>(p), n);
            return 0;
        },
        &chunk, 1);
    lua_pop(L, 1);
    load(chunk);
    EXPECT_TRUE(told("binary chunk"));
    EXPECT_TRUE(std::filesystem::exists(victim));
}

// Any depth was taken: a rule nested 100,000 deep made the editor take 19.7 GB, and a clause held twice or
// inside itself makes every walk of the tree endless.
TEST_F(RulesFile, ARuleDeeperThanTheBoundOrNotATreeIsRefusedWithAMessage) {
    struct row {
        const char* what;
        std::string text;
        const char* rules;
        const char* message;
    };
    const row rows[] = {
        {"40 levels", nested_rule("forty", 38), "forty;", nullptr},
        {"41 levels", nested_rule("deep", 39), "",
         "The rule \"deep\" nests deeper than 40 levels: it is not added."},
        {"100,000 levels", nested_rule("deeper", 100000), "",
         "The rule \"deeper\" nests deeper than 40 levels: it is not added."},
        {"inside itself",
         "local a = rule_node('and', {}, nil, {}) a.kids[1] = a\n"
         "automatizer_add_rule(rule_node('rule', {name = 'loop'}, nil, {a}))",
         "", "The rule \"loop\" holds a clause twice: it is not added."},
        {"held twice",
         "local c = rule_node('name', {}, 'x', {})\n"
         "automatizer_add_rule(rule_node('rule', {name = 'twice'}, nil, {c, c}))",
         "", "The rule \"twice\" holds a clause twice: it is not added."},
        {"not a tree", "automatizer_add_rule(5)", "",
         "The rule \"\" is not a tree of clauses: it is not added."},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        exec_lua("__rules = {} __rules_max = 0");
        load(r.text);
        EXPECT_EQ(names(), r.rules);
        if (r.message) {
            EXPECT_TRUE(told(r.message));
        }
    }
}

// The editor built every line of the tree with an indent two blanks longer per level and kept them all:
// the memory grew with the square of the depth.
TEST_F(RulesFile, TheEditorDrawsADeepRuleByTheRowsItShows) {
    // Put straight into the list, as the bound would refuse it.
    exec_lua("local n = automatizer_node('name', {}, 'torch')\n"
             "for i = 1, 5000 do local m = automatizer_node('not') m.kids = {n} n = m end\n"
             "local root = automatizer_node('rule', {name = 'deep', type = 'destroy'})\n"
             "root.kids = {n}\n"
             "__rules[0] = {table = root} __rules_max = 1");
    const auto start = std::chrono::steady_clock::now();
    const int grown = exec_lua("collectgarbage('collect') local before = collectgarbage('count')\n"
                               "collectgarbage('stop')\n"
                               "xml.write_out_h = 20 xml.write_out_w = 60 auto_aux.scroll_y = 3\n"
                               "xml:display_xml(__rules[0].table, '')\n"
                               "local grown = collectgarbage('count') - before\n"
                               "collectgarbage('restart') auto_aux.scroll_y = 0\n"
                               "return grown");
    EXPECT_LT(grown, 1024) << "kilobytes";
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    const std::string shown_rows = term_text(session.term(0));
    EXPECT_NE(shown_rows.find("\n" + std::string(16, ' ') + "      <not>\n"), std::string::npos)
        << shown_rows;
}

// "Add clause" did nothing while the editor had no clause under its cursor: after a rule was deleted
// the next rule took no clause until the cursor moved.
TEST_F(RulesFile, AddingAClauseWithNoCursorAddsItToTheCurrentRule) {
    automatizer_enabled = TRUE;
    test_keys::type_each(session.backend, "nA{Return}x{Tab}nB{Return}xd{Tab}a{Return}{Escape}");
    do_cmd_automatizer();
    EXPECT_EQ(names(), "A;");
    EXPECT_STREQ(
        string_exec_lua("return tostring(__rules[0].table.kids[1] and __rules[0].table.kids[1].label)"),
        "and");
    // At the bound, a container takes no clause inside it.
    exec_lua("local n = automatizer_node('and') auto_aux.path = {__rules[0].table}\n"
             "for i = 2, automatizer_depth_max do local m = automatizer_node('and') n.kids = {m}\n"
             "auto_aux.path[i] = m n = m end");
    shown_clear();
    exec_lua("auto_aux:add_child('or')");
    EXPECT_TRUE(told("A rule may nest only 40 levels deep."));
    EXPECT_EQ(exec_lua("return #auto_aux.path[#auto_aux.path].kids"), 0);
}

} // namespace
