// The hook registry with script functions: arguments, results, "handled", failures and records.
#include <gtest/gtest.h>

#include "support/shown_messages.h"

#include <string>
#include <vector>

#include "foundation/exits.h"
#include "foundation/hooks.h"
#include "foundation/script_host.h"
#include "monsters/monster_type.h"
#include "objects/object_type.h"

namespace {


// Every raise must leave the interpreter's stack as it found it, whatever the scripts did.
class hook_scripts : public testing::Test {
  protected:
    lua_State* L = nullptr;
    // The stack depth before the test, which TearDown compares with the depth after it.
    int top = 0;
    void SetUp() override {
        L = script_host_state();
        top = lua_gettop(L);
        // Hook lists, result slots and the trace outlive a test, so each one starts by emptying
        // them; entries left from an earlier test would join the walk.
        clear_hook_lists();
        process_hooks_restart = 0;
        for (hook_result_type& r : hook_results)
            r.clear();
        shown_start();
        // Scripts and compiled callbacks append to this same Lua global, so its text shows the
        // order in which they ran.
        exec_lua("trace = ''");
    }
    void TearDown() override {
        clear_hook_lists();
        shown_stop();
        EXPECT_EQ(lua_gettop(L), top);
    }
    static std::string trace() { return string_exec_lua("return trace"); }
    // Compares whole lines; a message inside a longer line has to be searched for by the test
    // itself.
    static bool was_shown(const std::string& line) {
        for (const std::string& s : shown())
            if (s == line) return true;
        return false;
    }
};

// Returning false declines the event and lets the walk go on to the next entry; true, as in
// compiled_yes, ends it.
bool compiled_no(const char*) {
    exec_lua("trace = trace .. 'c-no '");
    return false;
}
bool compiled_yes(const char*) {
    exec_lua("trace = trace .. 'c-yes '");
    return true;
}

} // namespace

TEST_F(hook_scripts, compiled_and_script_entries_share_one_walk_newest_first) {
    exec_lua("function quiet(v) trace = trace .. 'quiet:' .. v .. ' ' end");
    exec_lua("function decline(v) trace = trace .. 'decline ' return 0 end");
    // The walk runs from the last entry added to the first. quiet returns nothing, compiled_no
    // false and decline 0, so each passes the event on until compiled_yes takes it, and the entry
    // added first does not run.
    add_hook(HOOK_OPEN, compiled_no, "never reached");
    add_hook(HOOK_OPEN, compiled_yes, "c handles");
    add_hook_script(HOOK_OPEN, "decline", "declines");
    add_hook(HOOK_OPEN, compiled_no, "c declines");
    add_hook_script(HOOK_OPEN, "quiet", "returns nothing");
    EXPECT_TRUE(process_hooks(HOOK_OPEN, "(d)", 12));
    EXPECT_EQ(trace(), "quiet:12 c-no decline c-yes ");
}

TEST_F(hook_scripts, a_handling_script_ends_the_walk_with_its_results) {
    // A script's first return value says whether it handled the event, and the values after it
    // fill hook_results from slot 0. With 50 passed in, slot 0 becomes 75.
    exec_lua("function more_hp(hp) return 1, hp + 25 end");
    add_hook(HOOK_CALC_HP, compiled_yes, "older");
    add_hook_script(HOOK_CALC_HP, "more_hp", "hp");
    EXPECT_TRUE(process_hooks_results(HOOK_CALC_HP, "d", "(d)", 50));
    EXPECT_EQ(hook_results[0].num, 75);
    // The older compiled entry would have written to the trace, so an empty one proves that the
    // walk ended at the script.
    EXPECT_EQ(trace(), "");

    // `true` counts as handled as well as a nonzero number.
    exec_lua("function yes_bool() return true, 3 end");
    add_hook_script(HOOK_CALC_MANA, "yes_bool", "mana");
    EXPECT_TRUE(process_hooks_results(HOOK_CALC_MANA, "d", "(d)", 0));
    EXPECT_EQ(hook_results[0].num, 3);
}

TEST_F(hook_scripts, a_script_returning_nothing_lets_the_walk_go_on_and_zeroes_the_results) {
    exec_lua("function nothing(a) trace = trace .. 'nothing ' end");
    add_hook(HOOK_MONSTER_AI, compiled_no, "older");
    add_hook_script(HOOK_MONSTER_AI, "nothing", "quiet");
    // Both slots are filled beforehand, so the zeroes and the null text after the raise show that
    // old values were cleared and not merely absent.
    hook_results[0].set_int(4);
    hook_results[1].set_text("stale");
    EXPECT_FALSE(process_hooks_results(HOOK_MONSTER_AI, "dd", "(d)", 7));
    EXPECT_EQ(trace(), "nothing c-no ");
    EXPECT_EQ(hook_results[0].num, 0);
    EXPECT_EQ(hook_results[1].num, 0);
    EXPECT_EQ(hook_results[1].text(), nullptr);
}

// Results of a script that did not handle the event stay unless a later entry writes them.
TEST_F(hook_scripts, results_of_a_declining_script_are_kept) {
    // The leading 0 declines the event, but the values behind it are stored all the same.
    // compiled_yes then handles the event without writing a result, so the caller sees the
    // script's.
    exec_lua("function suggest() return 0, 11, 'x' end");
    add_hook(HOOK_BUILDING_ACTION, compiled_yes, "older");
    add_hook_script(HOOK_BUILDING_ACTION, "suggest", "suggest");
    EXPECT_TRUE(process_hooks_results(HOOK_BUILDING_ACTION, "dd", "(d)", 1));
    EXPECT_EQ(hook_results[0].num, 11);
    EXPECT_EQ(hook_results[1].num, 0); // a text where a number belongs reads as 0
}

TEST_F(hook_scripts, a_failing_script_breaks_the_chain_with_the_message) {
    exec_lua("function broken(v) error('the hook broke') end");
    add_hook(HOOK_OPEN, compiled_yes, "older");
    add_hook_script(HOOK_OPEN, "broken", "broken");
    // A failure ends the walk as not handled instead of moving on: compiled_yes would have made
    // this true and left its mark in the trace.
    EXPECT_FALSE(process_hooks(HOOK_OPEN, "(d)", 1));
    EXPECT_EQ(trace(), "");
    EXPECT_TRUE(
        was_shown("ERROR in lua_call while calling 'broken' lua hook script. Breaking the hook chain now."));
    // The script's own error text may arrive with more text around it, so it is searched for
    // within each line.
    bool alerted = false;
    for (const std::string& s : shown())
        alerted |= s.find("the hook broke") != std::string::npos;
    EXPECT_TRUE(alerted);

    // A function that does not exist fails the same way.
    shown_clear();
    clear_hook_lists();
    add_hook_script(HOOK_OPEN, "no_such_function", "missing");
    EXPECT_FALSE(process_hooks(HOOK_OPEN, "(d)", 1));
    EXPECT_TRUE(was_shown(
        "ERROR in lua_call while calling 'no_such_function' lua hook script. Breaking the hook chain now."));
}

TEST_F(hook_scripts, arguments_reach_the_script_in_order_and_width) {
    // select('#', ...) counts nil arguments too, while the length of t is not reliable with a nil
    // in it. The second raise passes a null text, which has to appear as "nil".
    exec_lua("function args(...) local t = {...} "
             "for i = 1, select('#', ...) do trace = trace .. tostring(t[i]) .. ' ' end end");
    add_hook_script(HOOK_GF_EXEC, "args", "args");
    process_hooks(HOOK_GF_EXEC, "(s,d,d,d,d,d,d)", "grid", 1, -2, 3, 4000000000u, 5, 6);
    // Arguments marked d are read as signed 32-bit numbers, so 4000000000 arrives as 4000000000 -
    // 4294967296 = -294967296.
    EXPECT_EQ(trace(), "grid 1 -2 3 -294967296 5 6 ");

    exec_lua("trace = ''");
    add_hook_script(HOOK_LOAD_GAME, "args", "args");
    process_hooks(HOOK_LOAD_GAME, "(s,l)", nullptr, 9);
    EXPECT_EQ(trace(), "nil 9 ");
}

// Records go to scripts as records of their type and come back as the very same pointers.
TEST_F(hook_scripts, object_and_monster_arguments_round_trip_as_records) {
    object_type o{};
    monster_type m{};
    // The two keep scripts store their record in a Lua global so that give_back can return it in a
    // later raise. Each checks the record's type first: an object gives slot + 1, here 24 + 1 =
    // 25, and anything else gives -1.
    exec_lua("function keep_object(obj, slot) kept_o = obj "
             "return 1, tolua.type(obj) == 'object_type' and slot + 1 or -1 end");
    exec_lua("function keep_monster(kind, a, b, c, d, e, f, mon) kept_m = mon "
             "return 1, tolua.type(mon) == 'monster_type' and 1 or 0 end");
    exec_lua("function give_back() return 1, kept_o, kept_m, kept_m, kept_o end");
    add_hook_script(HOOK_WIELD_SLOT, "keep_object", "o");
    add_hook_script(HOOK_GF_EXEC, "keep_monster", "m");
    add_hook_script(HOOK_STORE_STOCK, "give_back", "back");

    EXPECT_TRUE(process_hooks_results(HOOK_WIELD_SLOT, "d", "(O,d)", &o, 24));
    EXPECT_EQ(hook_results[0].num, 25);
    EXPECT_TRUE(process_hooks_results(HOOK_GF_EXEC, "d", "(s,d,d,d,d,d,d,M)", "angry", 0, 0, 0, 0, 0, 0, &m));
    EXPECT_EQ(hook_results[0].num, 1);

    // A record of the other type reads as none.
    EXPECT_TRUE(process_hooks_results(HOOK_STORE_STOCK, "OMOM", "(d,s,d)", 1, "store", 2));
    EXPECT_EQ(hook_results[0].object, &o);
    EXPECT_EQ(hook_results[1].monster, &m);
    // Slot 2 asked for an object but was given the monster, and slot 3 the other way round, so
    // both read as null.
    EXPECT_EQ(hook_results[2].object, nullptr);
    EXPECT_EQ(hook_results[3].monster, nullptr);
}

// A text result is copied: it outlives the script's value once the stack is restored and collected.
TEST_F(hook_scripts, text_results_are_engine_copies) {
    exec_lua("function describe(o) return 1, string.rep('ab', 50) .. '!' end");
    add_hook_script(HOOK_ACTIVATE_DESC, "describe", "desc");
    object_type o{};
    EXPECT_TRUE(process_hooks_results(HOOK_ACTIVATE_DESC, "s", "(O)", &o));
    // Collecting, making new strings and collecting again gives Lua the chance to free and reuse
    // the memory of the returned text, so a result that still pointed there would probably read
    // wrong.
    exec_lua("collectgarbage('collect')");
    for (int i = 0; i < 100; i++)
        string_exec_lua("return string.rep('z', 64)");
    exec_lua("collectgarbage('collect')");
    ASSERT_NE(hook_results[0].text(), nullptr);
    std::string want;
    for (int i = 0; i < 50; i++)
        want += "ab";
    EXPECT_EQ(std::string(hook_results[0].text()), want + "!");
}

// Only 20 result slots exist: the letters past them are not asked for and nothing is written beyond.
TEST_F(hook_scripts, a_result_format_longer_than_the_slots_fills_only_the_slots) {
    // The 1 in front marks the event as handled, and 10, 20 and so on up to 300 follow it. Slot j
    // therefore holds (j + 1) * 10, and the last of the 20 slots holds 200.
    exec_lua(
        "function many() local t = {1} for i = 1, 30 do t[#t + 1] = i * 10 end return table.unpack(t) end");
    add_hook_script(HOOK_GF_EXEC, "many", "many");
    const std::string letters(30, 'd');
    EXPECT_TRUE(
        process_hooks_results(HOOK_GF_EXEC, letters.c_str(), "(s,d,d,d,d,d,d)", "grid", 0, 0, 0, 0, 0, 0));
    for (int j = 0; j < HOOK_RESULTS_MAX; j++)
        EXPECT_EQ(hook_results[j].num, (j + 1) * 10) << j;
}

TEST_F(hook_scripts, add_hook_script_on_a_compiled_entry_calls_the_script) {
    exec_lua("function instead() trace = trace .. 'script ' return 1 end");
    // Both calls use the same event and the same name. Only the script may run; a call of
    // compiled_yes would add "c-yes " to the trace.
    add_hook(HOOK_OPEN, compiled_yes, "shared");
    add_hook_script(HOOK_OPEN, "instead", "shared");
    EXPECT_TRUE(process_hooks(HOOK_OPEN, "(d)", 1));
    EXPECT_EQ(trace(), "script ");
}

namespace {
// Reads one argument before the nested raise and one after it, so the second read shows that the
// outer raise's place in its arguments survived. Slot 3 is set before the nested raise, which asks
// for a single result and so must leave it alone. The nested result lands in slot 0, and the sum
// is written there only after it has been checked.
bool raise_nested(const char* fmt) {
    s32 first = hook_arg_int(fmt);
    hook_results[3].set_text("outer text");
    EXPECT_TRUE(process_hooks_results(HOOK_ACTIVATE_DESC, "s", "(O)", static_cast<object_type*>(nullptr)));
    EXPECT_STREQ(hook_results[0].text(), "inner");
    hook_results[0].set_int(first + hook_arg_int(fmt));
    return true;
}
} // namespace

// A script raise nested inside a compiled callback leaves the outer raise's arguments and results.
TEST_F(hook_scripts, a_nested_script_raise_keeps_the_outer_frame) {
    exec_lua("function inner(o) return 1, 'inner' end");
    add_hook_script(HOOK_ACTIVATE_DESC, "inner", "inner");
    add_hook(HOOK_MOVE, raise_nested, "outer");
    // 30 is read before the nested raise and 12 after it, which makes 42. A compiled callback
    // writes the slots itself, so the text in slot 3 stays a text although the format has a d
    // there.
    EXPECT_TRUE(process_hooks_results(HOOK_MOVE, "dddd", "(d,d)", 30, 12));
    EXPECT_EQ(hook_results[0].num, 42);
    EXPECT_STREQ(hook_results[3].text(), "outer text");
}
