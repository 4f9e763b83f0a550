// The rule editor and the rule-type chooser driven by key scripts over the sample module's rule
// scripts: the enable prompt, new rules with a clause, renaming, moving, deleting, and saving, which
// writes over an existing file only on "y" and never outside the user folder.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "foundation/colors.h"
#include "foundation/screen_save.h"
#include "foundation/script_host.h"
#include "foundation/term.h"
#include "objects/automatizer.h"
#include "support/headless_session.h"
#include "support/input_state.h"
#include "support/key_script.h"
#include "support/shown_messages.h"
#include "support/temp_lib.h"

namespace {

struct RuleEditor : testing::Test {
    temp_lib lib;
    headless_session session;
    void SetUp() override {
        shown_start();
        lib.use();
        ASSERT_TRUE(vyre_dofile("automatizer.lua"));
        exec_lua("__rules = {} __rules_max = 0");
        automatizer_enabled = TRUE;
        session.backend.set_script_end(headless_script_end::fail);
    }
    void TearDown() override {
        automatizer_enabled = FALSE;
        exec_lua(
            "__rules = {} __rules_max = 0 apply_rules = nil easy_add_rule = nil auto_aux = nil xml = nil");
        shown_stop();
    }
    void edit(const std::string& keys) {
        test_keys::type_each(session.backend, keys);
        do_cmd_automatizer();
        EXPECT_EQ(session.backend.script_groups_left(), 0u) << keys;
        EXPECT_EQ(screen_save_depth, 0);
    }
    std::string names() {
        std::string out;
        for (const std::string& n : automatizer_rule_names())
            out += n + ";";
        return out;
    }
    std::string file(const std::string& name) {
        std::ifstream in(lib.file("user/" + name));
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

} // namespace

TEST_F(RuleEditor, TheEnablePromptLeavesOnAnyKeyButY) {
    automatizer_enabled = FALSE;
    edit("n");
    EXPECT_FALSE(automatizer_enabled);
    edit("y{Escape}");
    EXPECT_TRUE(automatizer_enabled);
    edit("k"); // "k" turns it off again
    EXPECT_FALSE(automatizer_enabled);
}

TEST_F(RuleEditor, ANewRuleWithAClause) {
    // n: the name replaces "No name", p: a pick-up rule; the clause pane is active, a: the chooser
    // (down four to "contain"), its text; Tab back to the list.
    edit("nRations{Return}pa2222{Return}ration{Return}{Tab}{Escape}");
    EXPECT_EQ(names(), "Rations;");
    EXPECT_STREQ(string_exec_lua("return __rules[0].table.args.type"), "pickup");
    EXPECT_STREQ(string_exec_lua("return __rules[0].table.kids[1].label"), "contain");
    EXPECT_STREQ(string_exec_lua("return __rules[0].table.kids[1].value"), "ration");
}

TEST_F(RuleEditor, RenameMoveAndDelete) {
    edit("nFirst{Return}d{Tab}nSecond{Return}x{Escape}");
    EXPECT_EQ(names(), "Second;First;"); // a new rule takes the current place
    EXPECT_STREQ(string_exec_lua("return __rules[0].table.args.type"), "nothing");
    edit("d{Escape}"); // Second moves down
    EXPECT_EQ(names(), "First;Second;");
    edit("2rLast{Return}{Escape}");
    EXPECT_EQ(names(), "First;Last;");
    edit("{Tab}d{Escape}"); // the cursor is on the rule itself: the rule goes
    EXPECT_EQ(names(), "Last;");
    edit("8u{Escape}"); // one rule: up wraps onto it, moving does nothing
    EXPECT_EQ(names(), "Last;");
}

// After the last rule went, the selection still named its place: a second delete there took the rule
// before it.
TEST_F(RuleEditor, DeletingPastTheLastRuleDeletesNothing) {
    edit("nFirst{Return}x{Tab}nSecond{Return}x{Escape}");
    ASSERT_EQ(names(), "Second;First;");
    edit("2{Tab}d{Tab}d{Escape}");
    EXPECT_EQ(names(), "Second;");
}

TEST_F(RuleEditor, WithNoRulesTheListKeysDoNothing) {
    edit("82udr{Tab}x{Escape}");
    EXPECT_EQ(names(), "");
}

TEST_F(RuleEditor, SavingWritesOverAnExistingFileOnlyOnYes) {
    edit("nKeep{Return}i{Tab}s{Return}{Space}{Escape}");
    const std::string saved = file("automat.atm");
    EXPECT_NE(saved.find("automatizer_add_rule(rule_node(\"rule\""), std::string::npos) << saved;
    EXPECT_NE(saved.find("name = \"Keep\""), std::string::npos) << saved;
    lib.write("user/automat.atm", "old rules\n");
    edit("s{Return}n{Escape}");
    EXPECT_EQ(file("automat.atm"), "old rules\n");
    edit("s{Return}Y{Space}{Escape}");
    EXPECT_EQ(file("automat.atm"), saved);
    // The saved file is the module's own script: run, it gives the rule back.
    exec_lua("__rules = {} __rules_max = 0");
    ASSERT_TRUE(vyre_dofile_anywhere(lib.file("user").c_str(), "automat.atm", true));
    EXPECT_EQ(names(), "Keep;");
}

// A save name was joined to the user folder as it stood, so "../" wrote the rules anywhere.
TEST_F(RuleEditor, ASaveNameLeavingTheUserFolderIsRefused) {
    edit("nKeep{Return}x{Tab}s../escaped.atm{Return}{Space}{Escape}");
    EXPECT_EQ(file("../escaped.atm"), "");
    std::ifstream outside(lib.file("escaped.atm"));
    EXPECT_FALSE(outside.good());
}

// On a terminal too short for all the types, moving down or up keeps the selection inside the box: the
// box of h - 1 rows shows h - 2 types. Scrolling when the selection reaches first + h - 1 leaves it
// below the last type shown, and a wrap to the last type with first = count - h above the box.
TEST_F(RuleEditor, TheChooserKeepsTheSelectionInTheBox) {
    term_type* const main_term = Term;
    ASSERT_EQ(Term_select(session.term(1)), 0);
    int w = 0, h = 0;
    Term_get_size(&w, &h);
    constexpr int short_height = 12;
    ASSERT_GE(Term_set_size(80, short_height), 0);
    // The text of the light green row inside the frame, empty when none is.
    auto selected_row_text = [] {
        for (int y = 1; y < short_height - 1; y++) {
            byte a = 0;
            char c = 0;
            Term_peek_cell(1, y, &a, &c);
            if (a != TERM_L_GREEN) continue;
            std::string text;
            for (int x = 1; x < 15 && Term_peek_cell(x, y, &a, &c) == 0 && a == TERM_L_GREEN; x++)
                text += c;
            return text;
        }
        return std::string();
    };
    struct {
        const char* way;
        char key;
        int (*selection)(int moves);
    } ways[] = {
        {"down", '2', [](int moves) { return moves; }},
        {"up", '8', [](int moves) { return (AUTOMATIZER_RULE_TYPES - moves) % AUTOMATIZER_RULE_TYPES; }},
    };
    for (const auto& way : ways)
        for (int moves = 0; moves < AUTOMATIZER_RULE_TYPES; moves++) {
            SCOPED_TRACE(std::string(way.way) + " " + std::to_string(moves));
            test_keys::type_each(session.backend, std::string(size_t(moves), way.key) + "{Return}");
            const int selection = way.selection(moves);
            ASSERT_EQ(automatizer_choose_rule_type(), selection);
            // The chooser's last picture shows the selected type.
            EXPECT_EQ(selected_row_text().substr(0, std::strlen(automatizer_rule_types[selection])),
                      automatizer_rule_types[selection]);
        }
    Term_set_size(w, h);
    Term_select(main_term);
}

TEST_F(RuleEditor, TheChooserWrapsAndEscapes) {
    struct {
        const char* keys;
        int chosen;
    } cases[] = {
        {"{Return}", 0},   {"2{Return}", 1},   {"8{Return}", AUTOMATIZER_RULE_TYPES - 1},
        {"82{Return}", 0}, {"22{Escape}", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        test_keys::type_each(session.backend, c.keys);
        EXPECT_EQ(automatizer_choose_rule_type(), c.chosen);
    }
    EXPECT_STREQ(automatizer_rule_types[AUTOMATIZER_RULE_TYPES - 1], "comment");
}
