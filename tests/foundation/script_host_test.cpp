// The script host: running text, typed calls, globals, the stack dump, _ALERT and the integer functions.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "foundation/exits.h"
#include "foundation/script_host.h"
#include "support/shown_messages.h"
#include "monsters/monster_type.h"
#include "objects/object_type.h"
#include "platform/zsock.h"
#include "script/binding.h"

namespace {

// Every host call must leave the interpreter's stack as it found it, failed or not.
struct script_host : testing::Test {
    lua_State* L = nullptr;
    int top = 0;
    void SetUp() override {
        L = script_host_state();
        // The height is measured rather than taken as 0, since the state may already hold values
        // when a test begins.
        top = lua_gettop(L);
        shown_start();
    }
    void TearDown() override {
        shown_stop();
        EXPECT_EQ(lua_gettop(L), top);
    }
    // Looks for a whole line among all messages, so a test need not know how many others were
    // shown.
    bool shown_line(const std::string& line) const {
        for (const auto& s : shown())
            if (s == line) return true;
        return false;
    }
    // Serves messages whose tail comes from the interpreter and is not worth fixing word for word.
    bool shown_prefix(const std::string& prefix) const {
        for (const auto& s : shown())
            if (s.rfind(prefix, 0) == 0) return true;
        return false;
    }
};

} // namespace

// A result is cut toward zero and then reduced to its low 32 bits, read as signed: -3.9 gives -3,
// 4294967297 is 2^32 + 1 and gives 1, and 2^31 becomes the lowest s32. Text that reads as a number
// counts as that number; other text, nil and no result give 0. Further results are dropped, so "7
// // 2, 9" gives 3.
TEST_F(script_host, exec_lua_gives_the_first_result_as_a_32_bit_number) {
    struct {
        const char* text;
        s32 expected;
    } cases[] = {
        {"return 5", 5},
        {"return 'x'", 0},
        {"return '12'", 12},
        {"return", 0},
        {"return nil", 0},
        {"return true", 1},
        {"return false", 0},
        {"return -3.9", -3},
        {"return 4294967297", 1},
        {"return 2^40 + 7", 7},
        {"return 2^31", -2147483647 - 1},
        {"return 1e300", 0}, // a multiple of 2^32
        {"return 0/0", 0},
        {"return 7 // 2, 9", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(exec_lua(c.text), c.expected);
        // Checked per case, so that a leftover value is blamed on the text that left it and not on
        // the whole test.
        EXPECT_EQ(lua_gettop(L), top);
    }
    EXPECT_TRUE(shown().empty());
}

TEST_F(script_host, failing_text_is_shown_through_alert_and_gives_zero) {
    EXPECT_EQ(exec_lua("syntax error here"), 0);
    EXPECT_TRUE(shown_prefix("LUA: [string \"syntax error here\"]:1:"));
    shown_clear();
    EXPECT_EQ(exec_lua("error('boom')"), 0);
    // The extra text is built only on failure, and it guards the index because the list may be
    // empty then.
    EXPECT_TRUE(shown_prefix("LUA: ")) << (shown().empty() ? "" : shown()[0]);
    EXPECT_NE(shown().at(0).find("boom"), std::string::npos);
    shown_clear();
    EXPECT_EQ(exec_lua("error({})"), 0);
    // A table has no text to show, so the message names its type instead.
    EXPECT_TRUE(shown_line("LUA: (error object is a table value)"));
}

TEST_F(script_host, a_script_may_replace_alert) {
    lua_getglobal(L, "_ALERT");
    // luaL_ref pops the host's function and keeps it in the registry, where the script's new
    // _ALERT cannot overwrite it.
    int host_alert = luaL_ref(L, LUA_REGISTRYINDEX);
    exec_lua("alerted = '' _ALERT = function(t) alerted = alerted .. t end");
    // Level 0 keeps the interpreter from putting a position in front of the text, so the
    // comparison can be exact.
    exec_lua("error('mine', 0)");
    EXPECT_STREQ(string_exec_lua("return alerted"), "mine");
    exec_lua("_ALERT = nil");
    exec_lua("error('to the log', 0)");
    // With no _ALERT at all the message still comes out, but without the "LUA: " that the host's
    // own function puts in front.
    EXPECT_TRUE(shown_line("to the log"));
    // The function must be fetched before its reference is given up, and put back so that later
    // tests see the host's alert again.
    lua_rawgeti(L, LUA_REGISTRYINDEX, host_alert);
    lua_setglobal(L, "_ALERT");
    luaL_unref(L, LUA_REGISTRYINDEX, host_alert);
}

TEST_F(script_host, string_exec_lua_copies_its_text) {
    EXPECT_STREQ(string_exec_lua("return 1"), "1");
    EXPECT_STREQ(string_exec_lua("return nil"), "");
    EXPECT_STREQ(string_exec_lua("return {}"), "");
    // Text that does not compile gives an empty string, not null, so callers can use the result
    // without a test.
    EXPECT_STREQ(string_exec_lua("bad text ("), "");
    // The text outlives the stack slot it came from, and the collection of the script's string.
    const char* kept = string_exec_lua("return string.rep('z', 40) .. tostring(12)");
    // The kept text was joined at run time, so no script variable holds it. Two collections may
    // free the script's string, and the 2000 new strings are there to write over memory freed that
    // way.
    exec_lua("collectgarbage() collectgarbage() local t = {} for i = 1, 2000 do t[i] = 'junk' .. i end");
    exec_lua("collectgarbage()");
    // A pointer into the script's own string could show junk by now; the copy must still be 40
    // letters and "12".
    EXPECT_EQ(std::string(kept), std::string(40, 'z') + "12");
}

TEST_F(script_host, the_host_alert_splits_lines_and_hides_colour_marks) {
    // Each '#' is shown as '$', so it cannot start a colour mark, and each line gets its own
    // prefix.
    script_alert(L, "a#b\nc");
    EXPECT_EQ(shown(), (std::vector<std::string>{"LUA: a$b", "LUA: c"}));
    shown_clear();
    script_alert(L, "x\n");
    // A newline at the end opens one more line, which is shown empty.
    EXPECT_EQ(shown(), (std::vector<std::string>{"LUA: x", "LUA: "}));
    shown_clear();
    script_alert(L, std::string(450, 'q').c_str());
    ASSERT_EQ(shown().size(), 3u);
    // A long line is cut into pieces of at most 199 characters: 450 gives 199, 199 and 52.
    EXPECT_EQ(shown()[0], "LUA: " + std::string(199, 'q'));
    EXPECT_EQ(shown()[2], "LUA: " + std::string(52, 'q'));
}

TEST_F(script_host, call_lua_passes_typed_arguments_and_results) {
    // count reports how many arguments really arrived, nil ones included, and same reports whether
    // two records arrive as one script object.
    exec_lua("function twice(a, s) return a * 2, s .. '!' end "
             "function count(...) return select('#', ...), (...) end "
             "function same(a, b) return rawequal(a, b), a end");
    s32 r = 0;
    const char* t = nullptr;
    // The first format takes values from the argument list in order, and the second takes one
    // address per result after them: here 3 and "x", then &r and &t.
    EXPECT_TRUE(call_lua("twice", "(d,s)", "ds", 3, "x", &r, &t));
    EXPECT_EQ(r, 6);
    EXPECT_STREQ(t, "x!");
    // n pushes nil without taking an argument; a null text is nil too.
    EXPECT_TRUE(call_lua("count", "(n,s,n)", "d", nullptr, &r));
    // Three arguments arrive although a single value was passed, because only the s takes one.
    EXPECT_EQ(r, 3);
    // d and l are 32-bit whatever the C++ type given.
    u32 all = 0xFFFFFFFFu;
    s32 first = 0;
    EXPECT_TRUE(call_lua("count", "(l)", "dd", all, &r, &first));
    // The unsigned value with all 32 bits set arrives as -1, since the script sees the bits as
    // signed.
    EXPECT_EQ(first, -1);
    EXPECT_TRUE(call_lua("count", "(d)", "dl", s64{0x100000005}, &r, &first));
    // 0x100000005 is 2^32 + 5, and the upper half is dropped.
    EXPECT_EQ(first, 5);
    // Records go in place and come back as the same pointer; the wrong record type gives none.
    monster_type m{};
    object_type o{};
    monster_type* back_m = nullptr;
    // Starts out pointing at a real record, so the null expected later proves that it was written
    // and not just left alone.
    object_type* back_o = &o;
    EXPECT_TRUE(call_lua("same", "(M,M)", "dM", &m, &m, &r, &back_m));
    // Pushing one address twice gives values that are rawequal, which come back as true and so as
    // 1.
    EXPECT_EQ(r, 1);
    EXPECT_EQ(back_m, &m);
    EXPECT_TRUE(call_lua("same", "(M,O)", "dO", &m, &o, &r, &back_o));
    // The monster record comes back as the second result, but an O was asked for, so the pointer
    // is set to null rather than to a record of the wrong type.
    EXPECT_EQ(r, 0);
    EXPECT_EQ(back_o, nullptr);
    EXPECT_TRUE(call_lua("same", "(O)", "dO", &o, &r, &back_o));
    EXPECT_EQ(back_o, &o);
    // Missing results are 0 and none.
    char* text = const_cast<char*>("preset");
    // Called without arguments, same compares nil with nil, which gives 1. Its second result is
    // nil and there is no third, and both pointers are expected to end as null.
    EXPECT_TRUE(call_lua("same", "()", "dsM", &r, &text, &back_m));
    EXPECT_EQ(r, 1);
    EXPECT_EQ(text, nullptr);
    EXPECT_EQ(back_m, nullptr);
    EXPECT_TRUE(shown().empty());
}

TEST_F(script_host, call_lua_failures_keep_the_callers_values) {
    exec_lua("function explode() error('kaboom', 0) end function one() return 1 end");
    // 99 is a value none of these scripts returns, so finding it afterwards shows that the failed
    // call wrote nothing.
    s32 r = 99;
    EXPECT_FALSE(call_lua("explode", "()", "d", &r));
    EXPECT_EQ(r, 99);
    // A script error gives two messages: the script's own text through the alert, then the host's
    // line naming the function.
    EXPECT_TRUE(shown_line("LUA: kaboom"));
    EXPECT_TRUE(shown_line("ERROR in lua_call while calling 'explode' from call_lua. Things should start "
                           "breaking up from now on!"));
    shown_clear();
    // Calling a global that does not exist fails like a script error and is reported by name.
    EXPECT_FALSE(call_lua("no_such_function", "(d)", "d", 1, &r));
    EXPECT_EQ(r, 99);
    EXPECT_TRUE(shown_prefix("ERROR in lua_call while calling 'no_such_function' from call_lua."));
    shown_clear();
    // The function itself is fine here; the call fails because no result letter 'q' is known, and
    // the message names the letter.
    EXPECT_FALSE(call_lua("one", "()", "q", &r));
    EXPECT_TRUE(shown_line("ERROR in lua_call while calling 'one' from call_lua: Unknown return type 'q'"));
}

TEST_F(script_host, optional_functions_are_looked_up_first) {
    exec_lua("function present() end not_a_function = 3");
    // A name counts only when its global holds a function: a number is refused just like a name
    // never set.
    EXPECT_TRUE(script_has_function("present"));
    EXPECT_FALSE(script_has_function("not_a_function"));
    EXPECT_FALSE(script_has_function("absent_function"));
}

namespace {
// An engine operation a script calls, which itself calls back into the scripts through the host.
int engine_calls_back(lua_State* L) {
    s32 x = static_cast<s32>(lua_tointeger(L, 1));
    s32 inner = 0;
    const char* text = nullptr;
    // This runs while the outer call_lua is still waiting for its script, on the same interpreter
    // stack.
    call_lua("inner", "(d)", "ds", x, &inner, &text);
    // A second host call follows while text is still in use, so the earlier result must stay valid
    // across it.
    const char* again = string_exec_lua("return 'nested'");
    lua_pushinteger(L, inner + exec_lua("return 100"));
    lua_pushstring(L, (std::string(text) + again).c_str());
    // The two values pushed last become the script's a and t.
    return 2;
}
} // namespace

TEST_F(script_host, a_call_nested_inside_a_script_call_leaves_the_outer_intact) {
    lua_register(L, "engine_calls_back", engine_calls_back);
    exec_lua("function inner(x) return x + 1, 'in' end "
             "function outer(x) local a, t = engine_calls_back(x) return a * 2, t .. '/' .. x end");
    s32 r = 0;
    const char* t = nullptr;
    // With x = 5, inner gives 6 and 'in'. The engine adds 100 for 106 and joins 'in' with
    // 'nested', then outer doubles the number to 212 and appends '/5'.
    EXPECT_TRUE(call_lua("outer", "(d)", "ds", 5, &r, &t));
    EXPECT_EQ(r, 212);
    EXPECT_STREQ(t, "innested/5");
    EXPECT_TRUE(shown().empty());
}

TEST_F(script_host, get_lua_var_reads_globals_by_letter) {
    exec_lua("gv_number = 4294967295 gv_text = 'hello' gv_flag = true");
    s32 n = 0;
    const char* s = nullptr;
    EXPECT_TRUE(get_lua_var("gv_number", 'd', &n));
    // 4294967295 is all 32 bits set, so it reads as -1.
    EXPECT_EQ(n, -1);
    EXPECT_TRUE(get_lua_var("gv_flag", 'l', &n));
    EXPECT_EQ(n, 1);
    EXPECT_TRUE(get_lua_var("gv_text", 's', &s));
    EXPECT_STREQ(s, "hello");
    // A global that was never set is no failure: the call succeeds and the text is null.
    EXPECT_TRUE(get_lua_var("gv_missing", 's', &s));
    EXPECT_EQ(s, nullptr);
    // An unknown letter is the one case here that returns false.
    EXPECT_FALSE(get_lua_var("gv_number", 'x', &n));
    EXPECT_TRUE(shown_line("ERROR in get_lua_var while calling 'gv_number': Unknown return type 'x'"));
}

TEST_F(script_host, dump_lua_stack_shows_numbers_and_texts) {
    lua_pushinteger(L, 5);
    lua_pushstring(L, "a");
    lua_newtable(L);
    // The stack may hold older values, so the slots are counted from the measured top and not from
    // 1.
    int t = lua_gettop(L);
    // The range runs five slots past the top on purpose: empty slots, and the table in the last
    // filled one, must print nothing.
    dump_lua_stack(t - 2, t + 5);
    // Removes the three test values, which TearDown would otherwise report as left behind.
    lua_settop(L, top);
    std::vector<std::string> expected = {"lua_stack:", std::to_string(t - 2) + " [n] = 5",
                                         std::to_string(t - 1) + " [s] = 'a'", "END lua_stack"};
    EXPECT_EQ(shown(), expected);
}

// Operands are reduced to 32 bits first, so bnot(2^32 + 1) is bnot(1), or -2. rshift fills with
// zeros (-1 by 28 leaves 15), while arshift keeps the sign. Shift counts wrap at 32, so 33 shifts
// by 1. imod takes the sign of its left operand, unlike the script's own %, so imod(-7, 2) is -1.
// The lowest number modulo -1 must give 0, a division that overflows in plain C++.
TEST_F(script_host, integer_functions_keep_32_bit_rules) {
    struct {
        const char* text;
        s32 expected;
    } cases[] = {
        {"return band(12, 10)", 8},
        {"return rshift(-1, 28)", 15},
        {"return arshift(-16, 2)", -4},
        {"return lshift(1, 33)", 2},
        {"return lshift(1, 31)", -2147483647 - 1},
        {"return band(4294967295, 1)", 1},
        {"return band(7)", 7},
        {"return bor(1, 2, 4, 8)", 15},
        {"return bxor(5, 1, 16)", 20},
        {"return bnot(0)", -1},
        {"return bnot(2^32 + 1)", -2},
        {"return imod(7, 3)", 1},
        {"return imod(-7, 2)", -1},
        {"return imod(7, -2)", 1},
        {"return imod(-2147483648, -1)", 0},
        {"return rshift(3.9, 1)", 1},
        {"return band(true, 3)", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(exec_lua(c.text), c.expected);
    }
    EXPECT_TRUE(shown().empty());
    for (const char* bad : {"return band('x', 1)", "return bor({}, 1)", "return lshift(1)", "return band()",
                            "return imod(5, 0)"}) {
        SCOPED_TRACE(bad);
        shown_clear();
        // 0 is also a valid answer, so the message checked next is what tells an error from a
        // result.
        EXPECT_EQ(exec_lua(bad), 0);
        EXPECT_TRUE(shown_prefix("LUA: ")) << "a script error, shown";
    }
}

TEST_F(script_host, libraries_are_the_chosen_set) {
    // math, package and require are left out, and os is present without tmpname but with time. A
    // name that is missing has the type nil.
    EXPECT_STREQ(string_exec_lua("return table.concat({type(string), type(table), type(io), type(os), "
                                 "type(debug), type(math), type(package), type(require), type(os.tmpname), "
                                 "type(os.time)}, ',')"),
                 "table,table,table,table,table,nil,nil,nil,nil,function");
}

TEST_F(script_host, record_types_of_the_packages_exist) {
    // Each registered record type appears to scripts as a global table under its C++ name.
    EXPECT_STREQ(string_exec_lua("return type(monster_type) .. type(object_type) .. type(zsock_hooks)"),
                 "tabletabletable");
}

namespace {
// Stands in for a socket layer. length carries the room in the buffer on entry and the bytes
// copied on return, and no closing zero is written, so the caller must go by length. Checking the
// port shows that the right connection came through the script.
bool fake_read(ip_connection* conn, char* buffer, s32* length, byte raw) {
    if (conn->conn_port != 2842) return false;
    const char* line = raw ? "raw bytes" : "hello";
    s32 n = static_cast<s32>(std::strlen(line));
    // Without this limit the copy could run past the room the caller asked for.
    if (n > *length) n = *length;
    std::memcpy(buffer, line, static_cast<size_t>(n));
    *length = n;
    return true;
}
} // namespace

TEST_F(script_host, zsock_read_wraps_the_socket_layers_read) {
    ip_connection conn{};
    conn.conn_port = 2842;
    bind_push_record(L, &zsock, bind_type_of<zsock_hooks>());
    lua_setglobal(L, "test_zsock");
    bind_push_record(L, &conn, bind_type_of<ip_connection>());
    lua_setglobal(L, "test_conn");
    // The three results are joined with commas so that one comparison covers the success flag, the
    // text and the length.
    const char* run = "local r, t, n = test_zsock:read(test_conn, %s) return r .. ',' .. t .. ',' .. n";
    auto read_with = [&](const char* args) {
        char text[256];
        std::snprintf(text, sizeof text, run, args);
        return std::string(string_exec_lua(text));
    };
    // Without a socket layer, nothing is read.
    EXPECT_EQ(read_with("10, 0"), "0,,10");
    // The hook table is shared by the whole program, so it is saved here and put back before the
    // error cases.
    zsock_hooks saved = zsock;
    // The record was pushed before this change, yet the script must see the new hook, which shows
    // that it holds the live table and not a copy.
    zsock.read = fake_read;
    EXPECT_EQ(read_with("10, 0"), "1,hello,5");
    // A room of 3 cuts "hello" to "hel", and the length comes back as 3.
    EXPECT_EQ(read_with("3, 256"), "1,hel,3"); // the flag's low byte: 256 is line mode
    EXPECT_EQ(read_with("20, 1"), "1,raw bytes,9");
    zsock = saved;
    EXPECT_TRUE(shown().empty());

    // Arguments are counted with the object before the colon as number 1, so the connection is 2,
    // the length 3 and the flag 4.
    const std::string f = "error in function 'read'.\n     argument #";
    struct {
        const char* code;
        std::string expected;
    } errors[] = {
        {"test_zsock:read(test_conn, 'x', 0)", f + "3 is 'string'; 'number' expected.\n"},
        {"test_zsock:read(test_conn, 1)", f + "4 is '[no object]'; 'number' expected.\n"},
        {"test_zsock:read(test_conn, 1, 0, 5)", f + "5 is 'number'; '[no object]' expected.\n"},
        {"test_zsock:read(test_zsock, 1, 0)", f + "2 is 'zsock_hooks'; 'ip_connection' expected.\n"},
        {"test_zsock:read(nil, 1, 0)", f + "2 is 'nil'; 'ip_connection' expected.\n"},
        // A length no buffer is made for names what is allowed.
        {"test_zsock:read(test_conn, -1, 0)", f + "3 is 'number'; 'length from 0 to 65536' expected.\n"},
        {"test_zsock:read(test_conn, 65537, 0)", f + "3 is 'number'; 'length from 0 to 65536' expected.\n"},
        {"test_zsock.read(nil, test_conn, 1, 0)", "invalid 'self' in function 'read'"},
    };
    for (const auto& e : errors) {
        SCOPED_TRACE(e.code);
        // pcall catches the error inside the script, so its text comes back as a result to compare
        // instead of going to the alert.
        std::string code = std::string("local ok, e = pcall(function() return ") + e.code + " end) return e";
        EXPECT_EQ(string_exec_lua(code.c_str()), e.expected);
    }
    // The script globals refer to conn, a local of this test, so they must be cleared before it
    // goes out of scope.
    exec_lua("test_zsock = nil test_conn = nil");
}

// The pause leaves the collector as it found it: running again after a start, still stopped when a
// caller had stopped it. Holds shut a pause that restarts a collector someone else holds.
TEST_F(script_host, a_collector_pause_restores_what_it_found) {
    // Both starting states are needed: a pause that simply restarted the collector would pass the
    // first and fail the second.
    for (bool running_before : {true, false}) {
        SCOPED_TRACE(running_before ? "running before" : "stopped before");
        lua_gc(L, running_before ? LUA_GCRESTART : LUA_GCSTOP);
        {
            // The inner scope ends the pause's life after resume was already called, so the check
            // behind it covers the destructor as well.
            script_collector_pause pause;
            EXPECT_EQ(lua_gc(L, LUA_GCISRUNNING), 0);
            pause.resume();
            EXPECT_EQ(lua_gc(L, LUA_GCISRUNNING), running_before ? 1 : 0);
        }
        EXPECT_EQ(lua_gc(L, LUA_GCISRUNNING), running_before ? 1 : 0);
    }
    // The second round leaves the collector stopped; it is started again for the tests that
    // follow.
    lua_gc(L, LUA_GCRESTART);
}
