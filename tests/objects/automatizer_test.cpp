// The automatizer's runners with a test module's rules (off, a rule deleting the next floor object, the
// pack's pass limit, a failing or missing rule function), the selection's scrolling and the quick rule.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/format.h"
#include "foundation/script_host.h"
#include "gamedata/object_info.h"
#include "objects/automatizer.h"
#include "objects/object_list.h"
#include "player/player_type.h"
#include "support/headless_session.h"
#include "support/input_state.h"
#include "support/key_script.h"
#include "support/object_fixture.h"
#include "support/shown_messages.h"

namespace {

struct Automatizer : testing::Test {
    object_fixture objects;
    void SetUp() override {
        shown_start();
        player->py = 4, player->px = 6;
        automatizer_enabled = TRUE;
        exec_lua("calls = 0 visits = ''");
    }
    void TearDown() override {
        automatizer_enabled = FALSE;
        exec_lua("apply_rules = nil easy_add_rule = nil calls = nil visits = nil");
        shown_stop();
    }
    void rules(const std::string& text) { exec_lua(text.c_str()); }
    int calls() { return exec_lua("return calls"); }
    // What the player was told, less the script error's own text (which goes to _ALERT).
    std::vector<std::string> reports() {
        std::vector<std::string> out;
        for (const std::string& l : shown())
            if (l.rfind("LUA: ", 0) != 0) out.push_back(l);
        return out;
    }
};

const char counting_rules[] = "function apply_rules(o, item) calls = calls + 1 return FALSE end";

} // namespace

TEST_F(Automatizer, NothingRunsWhileItIsOff) {
    automatizer_enabled = FALSE;
    rules(counting_rules);
    objects.drop(1, 4, 6);
    apply_automatizer_floor();
    apply_automatizer_pack();
    EXPECT_EQ(calls(), 0);
}

TEST_F(Automatizer, EachPassOfThePackAsksEverySlotInOrder) {
    rules(counting_rules);
    apply_automatizer_pack();
    EXPECT_EQ(calls(), INVEN_PACK);
    EXPECT_TRUE(shown().empty());
}

TEST_F(Automatizer, AFloorRuleMayDeleteTheObjectTheWalkVisitsNext) {
    const s16 bottom = objects.drop(1, 4, 6);
    const s16 middle = objects.drop(2, 4, 6);
    const s16 top = objects.drop(3, 4, 6);
    objects.kinds[3].aware = FALSE; // no flavour: the walk makes it aware
    rules(format_shared("function apply_rules(o, item)"
                        "  visits = visits .. -item .. ','"
                        "  if -item == %d then delete_object_idx(%d) end "
                        "end",
                        top, middle));
    apply_automatizer_floor();
    EXPECT_EQ(string_exec_lua("return visits"), std::to_string(top) + "," + std::to_string(bottom) + ",");
    EXPECT_TRUE(objects.kinds[3].aware);
    EXPECT_TRUE(shown().empty());
}

TEST_F(Automatizer, APackThatKeepsChangingStopsAfterAHundredPasses) {
    struct {
        const char* name;
        const char* rules;
        int calls;
        std::vector<std::string> said;
    } cases[] = {
        {"changes twice at slot 5",
         "function apply_rules(o, item) calls = calls + 1 "
         "if item == 5 and calls < 13 then return TRUE end return FALSE end",
         6 + 6 + INVEN_PACK,
         {}},
        {"always changes",
         "function apply_rules(o, item) calls = calls + 1 return TRUE end",
         100,
         {"'apply_rules' ran too often."}},
        {"changes in 98 passes, not in the 99th",
         "function apply_rules(o, item) calls = calls + 1 "
         "if calls < 99 then return TRUE end return FALSE end",
         98 + INVEN_PACK,
         {}},
        // The hundredth pass warned only when it changed something too.
        {"changes in 99 passes, not in the hundredth",
         "function apply_rules(o, item) calls = calls + 1 "
         "if calls < 100 then return TRUE end return FALSE end",
         99 + INVEN_PACK,
         {"'apply_rules' ran too often."}},
        {"fails",
         "function apply_rules(o, item) calls = calls + 1 error('broken') end",
         1,
         {"ERROR in lua_call while calling 'apply_rules'."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        shown_clear();
        rules(std::string("calls = 0 ") + c.rules);
        apply_automatizer_pack();
        EXPECT_EQ(calls(), c.calls);
        EXPECT_EQ(reports(), c.said);
    }
}

// A module without rules has no "apply_rules": the runners look before they call, and say nothing.
TEST_F(Automatizer, AMissingRuleFunctionIsNotCalled) {
    objects.drop(1, 4, 6);
    apply_automatizer_floor();
    apply_automatizer_pack();
    EXPECT_TRUE(shown().empty());
}

TEST_F(Automatizer, AFailingFloorRuleIsReportedOnceAndEndsTheWalk) {
    objects.drop(1, 4, 6);
    objects.drop(2, 4, 6);
    rules("function apply_rules(o, item) calls = calls + 1 error('broken') end");
    apply_automatizer_floor();
    EXPECT_EQ(calls(), 1);
    EXPECT_EQ(reports(), std::vector<std::string>{"ERROR in lua_call while calling 'apply_rules'."});
}

TEST(AutomatizerScroll, KeepsTheSelectionInsideAndVisible) {
    struct {
        int first, current, count, height;
        int want_first, want_current;
    } cases[] = {
        {0, -1, 5, 24, 0, 4},    // up from the first: the last
        {0, -1, 30, 10, 22, 29}, // and the list scrolled to show it
        {5, 3, 30, 10, 3, 3},    // above the box: the box follows
        {2, 5, 5, 24, 0, 0},     // down from the last: the first, from the top
        {0, 8, 30, 10, 1, 8},    // below the box: one row on
        {0, 7, 30, 10, 0, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.current << " of " << c.count);
        int first = c.first, current = c.current;
        automatizer_scroll_list(&first, &current, c.count, c.height);
        EXPECT_EQ(first, c.want_first);
        EXPECT_EQ(current, c.want_current);
    }
}

TEST_F(Automatizer, TheQuickRuleAsksForTheMatchAndTheStatus) {
    headless_session session;
    session.backend.set_script_end(headless_script_end::fail);
    rules("added = nil function easy_add_rule(kind, match, status, o) "
          "added = kind .. ',' .. match .. ',' .. status .. ',' .. o.k_idx end");
    const s16 o_idx = objects.drop(2, 4, 6);
    struct {
        const char* keys;
        bool destroy;
        const char* added;
    } cases[] = {
        {"t", true, "destroy,tsval,0,2"},
        {"F", true, "destroy,tval,0,2"},
        {"sn", false, "pickup,name,1,2"},
        {"SSt", true, "destroy,tsval,0,2"}, // twice: off again
        {"xq?f", true, "destroy,tval,0,2"}, // other keys ask again
        {"{Escape}", true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        exec_lua("added = ''");
        test_keys::type_each(session.backend, c.keys);
        automatizer_quick_rule(&o_list[o_idx], c.destroy);
        EXPECT_STREQ(string_exec_lua("return added"), c.added);
    }
    exec_lua("added = nil");
}
