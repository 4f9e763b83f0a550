// The binding runtime on a small stand-in record set that covers every storage kind.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "script/binding.h"
#include "support/lua_snippets.h"

namespace {

// Runs short Lua snippets against C++ records, globals and functions registered through the BIND_
// macros, then checks both the text a snippet gives back and the C++ variables behind it. The
// fixture resets those variables, opens an interpreter and registers everything in it before a
// test, and closes it afterwards. The variables are plain globals, so a write made by a script is
// seen at once by C++ and by later snippets, and many rows build on values left by the rows above
// them. Script arrays count from one, so things[1] in a snippet is things[0] in C++.
struct inner_type {
    s32 a;
    s16 b;
};

// The narrow numbers show how values wrap. The arrays vals, blows and names carry their length in
// their type, while bytes is a bare pointer and needs a separate count.
struct thing_type {
    s8 v_s8;
    u8 v_u8;
    s16 v_s16;
    u16 v_u16;
    s32 v_s32;
    u32 v_u32;
    bool v_flag;
    char* text;
    inner_type nest;
    inner_type* ptr;
    void* handle;
    s32 vals[4];
    inner_type blows[2];
    char* names[3];
    u8* bytes; // behind a pointer, bounded by n_bytes
};

// A record whose first member is a record: one address, two types.
struct holder_type {
    // Lies at the same address as the holder itself, so a look-up of script values by address
    // alone would mix the two up.
    inner_type first;
    s32 y;
};

// The operation is a pointer kept in the record. A script passes the record as argument 1, so k is
// argument 2 in error messages.
struct hooks_type {
    s32 (*bump)(s32 k);
};

thing_type the_thing;
// Scripts are held to n_things of these five; the reset sets it to 3, which leaves room to test
// both a smaller and a too large count.
thing_type things[5];
s32 n_things;
u8 byte_store[3];
u16 n_bytes;
inner_type* inner_ptr;
u32 big_flags;
char* g_text;
holder_type the_holder;
hooks_type the_hooks;
s16 ddx[10];
inner_type* pool; // a table the engine makes, reached through its pointer
s16 pool_count;
inner_type pool_store[4];

constexpr s32 MAGIC_NUMBER = 42;
// As a signed 32-bit number this is -2147483648, which is how scripts see it; comparisons still
// work because fields and constants are turned the same way.
constexpr u32 RF1_TOP_BIT = 0x80000000u;

s32 add_ints(s32 a, s32 b) {
    return a + b;
}
bool is_big(thing_type* t) {
    return t && t->v_s32 > 100;
}
// The narrowing happens before the body runs: 513 is 2 * 256 + 1 and arrives as 1, and -1 arrives
// as 255.
byte low_byte_of(byte b) {
    return b;
}
// The pointer is both input and output, so a script gets two results: the bool and the changed
// number. get_dir(3) gives 1 and 9; with no argument the number starts at 0.
bool get_dir(s32* dir) {
    *dir += 6;
    return true;
}
// Counts from zero, unlike script arrays, so get_thing(0) is things[1] in a snippet. It is bounded
// by the array and not by n_things; outside 0 to 4 the null result reaches the script as nil.
thing_type* get_thing(s32 i) {
    return (i >= 0 && i < 5) ? &things[i] : nullptr;
}
bool is_null(inner_type* p) {
    return p == nullptr;
}
const char* describe(thing_type* t) {
    // Each call overwrites this buffer, so a script can keep two results only if the text is
    // copied out as each call returns.
    static char buf[32];
    std::snprintf(buf, sizeof buf, "thing %d", t ? t->v_s32 : -1);
    return buf;
}
const char* maybe_text(s32 i) {
    return i ? "some" : nullptr;
}
// Hands back the pointer it received, so the argument's text must stay valid until the result has
// been turned into a script string.
const char* echo_text(const char* s) {
    return s;
}
s32 text_length(const char* s) {
    // The -1 tells a null text, from nil or a missing argument, apart from an empty one, which
    // gives 0.
    return s ? static_cast<s32>(std::strlen(s)) : -1;
}
// Fills a buffer of its own size, as engine operations with a fixed-size text buffer do.
void fill_buffer(char* s) {
    if (!s) return;
    // Writes 201 bytes with the terminator, however short the text passed in was.
    std::memset(s, 'y', 200);
    s[200] = '\0';
}
// Writes into its text: the script's string must not change.
const char* shout(char* s) {
    for (char* p = s; p && *p; p++)
        *p = static_cast<char>(std::toupper(static_cast<unsigned char>(*p)));
    return s;
}
// A u32 with all bits set reaches scripts as -1, while the u16 below fits a signed 32-bit number
// and stays 65535.
u32 all_bits() {
    return 0xFFFFFFFFu;
}
u16 big_u16() {
    return 65535;
}
const char* rdesc(s32 a, s32 b) {
    // The string is static so that the pointer returned from c_str() outlives the call; the next
    // call replaces it.
    static std::string r;
    r = "two:" + std::to_string(a + b);
    return r.c_str();
}
// Registered under the script name of the function above. The prefixes "two:" and "three:" show
// which of the two was picked.
const char* rdesc3(const char* buf, s32 a, s32 b) {
    static std::string r;
    r = std::string("three:") + (buf ? buf : "") + std::to_string(a * b);
    return r.c_str();
}
s32 bump_one(s32 k) {
    return k + 1;
}
// An engine operation whose own script call fails: the error unwinds through the wrapper's frame.
lua_State* raising_state;
const char* raise_inside(char* s) {
    // The message is copied into a Lua string here, so it stays whole after the wrapper's text
    // copy is gone. lua_error does not return; the last line just satisfies the signature.
    lua_pushfstring(raising_state, "raised with %s", s);
    lua_error(raising_state);
    return s;
}

// A value test written on the record: the wrapper hands it the record its type test took.
bool heavy(const thing_type* t) {
    // Null fails the test, which is what keeps nil away from an operation guarded by it.
    return t && t->v_s32 > 100;
}
// The text names the expected kind in the refusal message when a record has the right type but
// fails the test. constinit makes the compiler insist that the check is built before the program
// runs.
constinit const bind_arg_check arg_heavy = bind_record_check<thing_type, heavy>("heavy thing_type");
s32 flag_of(bool b) {
    return b ? 1 : 0;
}
// Reads the record without a null test, so it relies on being registered with arg_heavy.
s32 weight_of(thing_type* t) {
    return t->v_s32;
}
s32 first_of(inner_type* p) {
    return p ? p->a : -1;
}

// The records outlive each test's interpreter, so whatever a test left in them, including pointers
// to texts of a closed interpreter, must be cleared before the next one.
void reset_records() {
    the_thing = thing_type{};
    for (auto& t : things)
        t = thing_type{};
    n_things = 3;
    n_bytes = 3;
    std::memset(byte_store, 0, sizeof byte_store);
    inner_ptr = nullptr;
    big_flags = 0x80000000u;
    g_text = nullptr;
    the_holder = holder_type{{1, 2}, 77};
    the_hooks.bump = bump_one;
    for (int i = 0; i < 10; i++)
        ddx[i] = static_cast<s16>(i * 10);
    // Above the limit of 100, so the_thing passes is_big and heavy by default, while the entries
    // of things hold 0 and fail.
    the_thing.v_s32 = 500;
    // The table starts out missing with a count of 0; the test that uses it supplies both.
    pool = nullptr;
    pool_count = 0;
    for (auto& p : pool_store)
        p = inner_type{};
}

// Kept apart from the fixture because one test registers the same set in a second interpreter.
// Both interpreters then reach the same C++ variables.
void register_standins(lua_State* L) {
    bind_open(L);
    BIND_USERTYPE(L, inner_type);
    BIND_USERTYPE(L, thing_type);
    BIND_CLASS(L, inner_type);
    BIND_FIELD(L, inner_type, a);
    BIND_FIELD(L, inner_type, b);
    BIND_CLASS(L, thing_type);
    BIND_FIELD(L, thing_type, v_s8);
    BIND_FIELD(L, thing_type, v_u8);
    BIND_FIELD(L, thing_type, v_s16);
    BIND_FIELD(L, thing_type, v_u16);
    BIND_FIELD(L, thing_type, v_s32);
    BIND_FIELD(L, thing_type, v_u32);
    BIND_FIELD(L, thing_type, v_flag);
    BIND_FIELD(L, thing_type, text);
    BIND_FIELD(L, thing_type, nest);
    BIND_FIELD(L, thing_type, ptr);
    BIND_FIELD(L, thing_type, handle);
    BIND_FIELD(L, thing_type, vals);
    BIND_FIELD(L, thing_type, blows);
    BIND_FIELD(L, thing_type, names);
    // A pointer has no length of its own, so the address of the count is given along with it.
    BIND_ARRAY(L, thing_type, bytes, &n_bytes);
    BIND_CLASS(L, holder_type);
    BIND_FIELD(L, holder_type, first);
    BIND_FIELD(L, holder_type, y);
    BIND_CLASS(L, hooks_type);
    BIND_METHOD(L, hooks_type, bump);
    BIND_GLOBAL(L, the_thing);
    // The count is passed by address and read at access time, so changing n_things later moves the
    // bound without a new registration.
    BIND_GLOBAL_ARRAY(L, things, &n_things);
    BIND_GLOBAL(L, inner_ptr);
    BIND_GLOBAL(L, big_flags);
    BIND_GLOBAL(L, g_text);
    BIND_GLOBAL(L, the_holder);
    BIND_GLOBAL(L, the_hooks);
    BIND_GLOBAL(L, ddx);
    BIND_GLOBAL_ARRAY(L, pool, &pool_count);
    BIND_CONSTANT(L, MAGIC_NUMBER);
    BIND_CONSTANT(L, RF1_TOP_BIT);
    // One argument is required and the list supplies the rest: add_ints(1) adds the default 7 and
    // gives 8.
    BIND_FUNCTION(L, add_ints, 1, {7});
    BIND_FUNCTION(L, is_big);
    BIND_FUNCTION(L, low_byte_of);
    BIND_FUNCTION(L, get_dir);
    BIND_FUNCTION(L, get_thing);
    BIND_FUNCTION(L, is_null);
    BIND_FUNCTION(L, describe);
    BIND_FUNCTION(L, maybe_text);
    BIND_FUNCTION(L, echo_text);
    // With no required argument, text_length() passes null and gives -1.
    BIND_FUNCTION(L, text_length, 0);
    BIND_FUNCTION(L, shout);
    BIND_FUNCTION(L, fill_buffer);
    BIND_FUNCTION(L, all_bits);
    BIND_FUNCTION(L, big_u16);
    BIND_FUNCTION(L, rdesc);
    BIND_FUNCTION(L, raise_inside);
    // Must come after the registration of rdesc, since the later one is tried first and falls back
    // to the earlier.
    BIND_FUNCTION_AS(L, rdesc3, "rdesc");
    // Gives the member a second script name; a write through why is read back through y.
    BIND_FIELD_AS(L, holder_type, y, "why");
}

struct binding : testing::Test {
    lua_State* L = nullptr;
    void SetUp() override {
        reset_records();
        L = luaL_newstate();
        luaL_openlibs(L);
        register_standins(L);
        // raise_inside has no state parameter, so it raises through this one. It must be the
        // interpreter that runs the snippet, or the error would unwind the wrong stack.
        raising_state = L;
    }
    void TearDown() override { lua_close(L); }

    // For single snippets with C++ checks or changes around them; results come back joined by
    // commas, and a failure comes back as text starting with "error: ".
    std::string run(const std::string& code) { return run_lua(L, code); }
};

// The message a refused assignment raises: first the type the script gave, then the type the
// variable takes.
std::string fail_v(const char* provided, const char* expected) {
    return std::string("error: invalid type in variable assignment.\n     value is '") + provided + "'; '" +
           expected + "' expected.\n";
}

} // namespace

// Values are cut to 32 bits and then to the field's width. 70000 - 65536 leaves 4464 in an s16,
// 200 - 256 leaves -56 in an s8, and 2^40 + 5 leaves 5. Fractions are dropped towards zero,
// infinity becomes 0, and a text that reads as a number is accepted. A flag is cut to a byte
// first, so 256 is false and 3 is true.
TEST_F(binding, number_fields_keep_their_width_and_sign) {
    run_table(L, {
                         {"the_thing.v_u8 = 300 return the_thing.v_u8", "44"},
                         {"the_thing.v_u8 = -1 return the_thing.v_u8", "255"},
                         {"the_thing.v_s8 = 200 return the_thing.v_s8", "-56"},
                         {"the_thing.v_s16 = 70000 return the_thing.v_s16", "4464"},
                         {"the_thing.v_u16 = -1 return the_thing.v_u16", "65535"},
                         {"the_thing.v_s32 = 2147483648 return the_thing.v_s32", "-2147483648"},
                         {"the_thing.v_u32 = 4294967295 return the_thing.v_u32", "-1"},
                         {"the_thing.v_u32 = RF1_TOP_BIT return the_thing.v_u32 == RF1_TOP_BIT", "true"},
                         {"the_thing.v_s32 = 3.9 return the_thing.v_s32", "3"},
                         {"the_thing.v_s32 = -3.9 return the_thing.v_s32", "-3"},
                         {"the_thing.v_s32 = '12' return the_thing.v_s32", "12"},
                         {"the_thing.v_s32 = 2^40 + 5 return the_thing.v_s32", "5"},
                         {"the_thing.v_s32 = 1/0 return the_thing.v_s32", "0"},
                         {"the_thing.v_s32 = true return the_thing.v_s32", "1"},
                         {"the_thing.v_flag = 256 return the_thing.v_flag", "0"},
                         {"the_thing.v_flag = 3 return the_thing.v_flag", "1"},
                         {"return big_flags, RF1_TOP_BIT, MAGIC_NUMBER", "-2147483648,-2147483648,42"},
                         {"big_flags = -1 return big_flags", "-1"},
                     });
    // The script read -1 back; here the bits themselves are checked.
    EXPECT_EQ(big_flags, 0xFFFFFFFFu);
    EXPECT_EQ(the_thing.v_flag, true);
}

// The given type is named by its record name where it has one, as in thing_type, and by its Lua
// type otherwise. Text and pointer fields take nil as null, but numbers and records held in place
// refuse it.
TEST_F(binding, assignments_of_the_wrong_kind_are_refused) {
    run_table(L, {
                         {"the_thing.v_s32 = 'abc'", fail_v("string", "number")},
                         {"the_thing.v_s32 = nil", fail_v("nil", "number")},
                         {"big_flags = 'x'", fail_v("string", "number")},
                         {"the_thing.text = {}", fail_v("table", "string")},
                         {"the_thing.handle = 5", fail_v("number", "userdata")},
                         // Record storage never takes nil or a foreign value (it would be copied from null).
                         {"the_thing.nest = nil", fail_v("nil", "inner_type")},
                         {"the_thing.nest = 5", fail_v("number", "inner_type")},
                         {"the_thing.nest = the_thing", fail_v("thing_type", "inner_type")},
                         {"the_holder = nil", fail_v("nil", "holder_type")},
                         {"the_thing.ptr = 5", fail_v("number", "inner_type")},
                         {"the_thing.blows[1] = nil", fail_v("nil", "inner_type")},
                         {"the_thing.blows[2] = 'x'", fail_v("string", "inner_type")},
                     });
    // Still the value from the reset, so a refused assignment writes nothing.
    EXPECT_EQ(the_thing.v_s32, 500);
}

TEST_F(binding, texts_are_kept_alive_while_the_engine_points_at_them) {
    run_table(L, {
                         {"the_thing.text = 'abc' return the_thing.text", "abc"},
                         {"the_thing.text = 12 return the_thing.text", "12"},
                         {"the_thing.text = nil return the_thing.text", "nil"},
                         {"the_thing.names[2] = 'second' return the_thing.names[2], the_thing.names[1]",
                          "second,nil"},
                     });
    // Texts built at run time, with no script value left referring to them.
    run("local n = 41 the_thing.text = 'made ' .. (n + 1) g_text = string.rep('ab', 50) "
        "the_thing.names[1] = 'name' .. n");
    // Full collections free any text nothing holds on to, and the new strings may then reuse that
    // memory, so a stale pointer would show up as changed text below.
    run("collectgarbage() collectgarbage() for i = 1, 1000 do local s = 'junk' .. i end collectgarbage()");
    EXPECT_STREQ(the_thing.text, "made 42");
    std::string ab;
    for (int i = 0; i < 50; i++)
        ab += "ab";
    EXPECT_EQ(std::string(g_text), ab);
    EXPECT_STREQ(the_thing.names[0], "name41");
    // A record copy takes the text pointers along; they must stay valid after the source changes.
    run("things[1].text = 'copied ' .. 7 the_thing = things[1] things[1].text = 'other'");
    run("collectgarbage() collectgarbage()");
    EXPECT_STREQ(the_thing.text, "copied 7");
}

// Assigning to nest copies the values, so the two records stay separate afterwards. Assigning a
// record to ptr or inner_ptr stores its address. Reading a record twice gives the very same script
// value, which is why rawequal holds.
TEST_F(binding, records_are_values_in_place) {
    run_table(L, {
                         {"the_thing.nest.a = 5 return the_thing.nest.a", "5"},
                         {"things[1].nest.a = 9 things[1].nest.b = 3 the_thing.nest = things[1].nest "
                          "return the_thing.nest.a, the_thing.nest.b",
                          "9,3"},
                         {"the_thing.ptr = things[2].nest return the_thing.ptr.a", "0"},
                         {"inner_ptr = the_thing.nest return inner_ptr == the_thing.nest", "true"},
                         {"return the_thing == the_thing, rawequal(the_thing, the_thing)", "true,true"},
                         {"return get_thing(0) == things[1], rawequal(get_thing(1), things[2])", "true,true"},
                         {"return the_thing.unknown", "nil"},
                         {"the_holder = the_holder return the_holder.y, the_holder.first.a", "77,1"},
                         {"the_holder.why = 78 return the_holder.y", "78"},
                     });
    EXPECT_EQ(the_thing.nest.a, 9);
    EXPECT_EQ(the_thing.ptr, &things[1].nest);
    EXPECT_EQ(inner_ptr, &the_thing.nest);
    // A pointer takes nil and becomes null, unlike the record held in place in nest.
    run("the_thing.ptr = nil inner_ptr = nil");
    EXPECT_EQ(the_thing.ptr, nullptr);
    EXPECT_EQ(inner_ptr, nullptr);
    EXPECT_EQ(run("return the_thing.ptr, inner_ptr"), "nil,nil");
}

// Both orders are tried, since whichever value is made first could be wrongly handed out for the
// other. An inner_type has no y, so f.y must be nil.
TEST_F(binding, one_address_as_two_types_stays_apart) {
    run_table(L, {
                         {"local h = the_holder local f = h.first return rawequal(h, f), h.y, f.a, h.first.a",
                          "false,77,1,1"},
                         {"local f = the_holder.first local h = the_holder return h.y, f.y", "77,nil"},
                     });
}

// A void pointer has no record type, so a script can just hold it, pass it on or compare it; the
// address must come through unchanged.
TEST_F(binding, opaque_pointers_pass_as_plain_userdata) {
    static int cell;
    the_thing.handle = &cell;
    EXPECT_EQ(run("return type(the_thing.handle)"), "userdata");
    run("things[1].handle = the_thing.handle the_thing.handle = nil");
    EXPECT_EQ(things[0].handle, &cell);
    EXPECT_EQ(the_thing.handle, nullptr);
}

TEST_F(binding, arrays_count_from_one_within_their_bounds) {
    const std::string out_of_range = "error: array indexing out of range.";
    // A numeric text such as '2' works as an index, while a table or a word is refused. things[4]
    // fails because n_things is 3, although the C++ array is longer.
    run_table(
        L,
        {
            {"the_thing.vals[1] = 7 the_thing.vals[4] = 8 return the_thing.vals[1], the_thing.vals[4]",
             "7,8"},
            {"the_thing.vals['2'] = 5 return the_thing.vals[2]", "5"},
            {"return the_thing.vals[0]", out_of_range},
            {"return the_thing.vals[5]", out_of_range},
            {"the_thing.vals[-1] = 1", out_of_range},
            {"return the_thing.vals[{}]", "error: invalid type in array indexing."},
            {"return the_thing.vals.x", "error: invalid type in array indexing."},
            // Element setters take no type test: a non-number stores 0.
            {"the_thing.vals[3] = 'abc' return the_thing.vals[3]", "0"},
            {"return ddx[1], ddx[10]", "0,90"},
            {"return ddx[11]", out_of_range},
            {"return things[3].v_s32", "0"},
            {"return things[4]", out_of_range},
            {"the_thing.bytes[1] = 9", out_of_range}, // the pointer is still null
            {"the_thing.blows[2] = the_thing.nest the_thing.blows[2].b = 4 return the_thing.blows[2].b", "4"},
        });
    EXPECT_EQ(the_thing.vals[0], 7);
    EXPECT_EQ(the_thing.vals[1], 5);
    EXPECT_EQ(the_thing.blows[1].b, 4);
    // Lowered after registration, so the next access shows that the count is read anew.
    n_things = 2;
    EXPECT_EQ(run("return things[3]"), out_of_range);
    n_things = 9; // a count larger than its array never reaches past it
    EXPECT_EQ(run("return things[5].v_s32"), "0");
    EXPECT_EQ(run("return things[6]"), out_of_range);
    // With the pointer set, n_bytes of 3 now lets index 3 through. 300 - 256 leaves 44 in the
    // byte, and index 4 is still refused.
    the_thing.bytes = byte_store;
    EXPECT_EQ(run("the_thing.bytes[3] = 300 return the_thing.bytes[3]"), "44");
    EXPECT_EQ(byte_store[2], 44);
    EXPECT_EQ(run("return the_thing.bytes[4]"), out_of_range);
}

TEST_F(binding, array_proxy_is_shared_by_the_records_of_a_type) {
    things[0].vals[0] = 11;
    things[1].vals[0] = 22;
    // Reading things[k].vals points the one shared proxy at that record. So p[1] is 11 when read
    // at once, but 22 after things[2].vals was read. A script must take the elements it needs
    // before it reads the same array of another record. The proxy keeps its present record under
    // '.self'.
    run_table(L, {
                         {"local p = things[1].vals local a = p[1] local q = things[2].vals "
                          "return rawequal(p, q), a, p[1]",
                          "true,11,22"},
                         {"local p = things[1].vals return rawequal(p['.self'], things[1])", "true"},
                     });
}

TEST_F(binding, script_values_on_records_persist_and_hide_arrays) {
    // A name the type does not have is stored with the record's script value. Assigning to the
    // whole array vals does the same and hides the array for that one record; things[2].vals stays
    // an array.
    run_table(L, {
                         {"the_thing.mark = 'x' return the_thing.mark", "x"},
                         {"things[1].vals = 3 return things[1].vals, type(things[2].vals)", "3,table"},
                     });
    // No script variable holds these records, so their extra values must survive a collection
    // without one.
    run("collectgarbage() collectgarbage()");
    EXPECT_EQ(run("return the_thing.mark, things[1].vals"), "x,3");
}

TEST_F(binding, function_arguments_are_tested) {
    // Leaving an argument out and passing nil differ: add_ints(1) uses the default, but
    // add_ints(1, nil) is refused. Anything past the last parameter is refused too, even nil, and
    // a missing argument is named "[no object]".
    run_table(L, {
                         {"return add_ints(1, 2), add_ints(1)", "3,8"},
                         {"return add_ints()", fail_f("add_ints", 1, "[no object]", "number")},
                         {"return add_ints('x')", fail_f("add_ints", 1, "string", "number")},
                         {"return add_ints(1, 2, 3)", fail_f("add_ints", 3, "number", "[no object]")},
                         {"return add_ints(1, 2, nil)", fail_f("add_ints", 3, "nil", "[no object]")},
                         {"return add_ints(1, nil)", fail_f("add_ints", 2, "nil", "number")},
                         {"return is_big(the_thing.nest)", fail_f("is_big", 1, "inner_type", "thing_type")},
                         {"return is_big(5)", fail_f("is_big", 1, "number", "thing_type")},
                         {"return echo_text({})", fail_f("echo_text", 1, "table", "string")},
                         // Errors raised inside a script function reach the caller without a position prefix.
                         {"local function f() return add_ints() end return f()",
                          fail_f("add_ints", 1, "[no object]", "number")},
                     });
}

TEST_F(binding, function_values_cross_as_the_engine_types_say) {
    // Bools come back as 1 and 0, not as true and false. In the get_dir row Lua cuts the first
    // call to one result because another value follows, so 1, then 1 and 9 remain. shout changes a
    // copy, so the script's own string stays lower case.
    run_table(L, {
                         {"return is_big(the_thing), is_big(things[1]), is_big(nil)", "1,0,0"},
                         {"return low_byte_of(513)", "1"},
                         {"return get_dir(), get_dir(3)", "1,1,9"},
                         {"return get_thing(99), get_thing(-1) == nil", "nil,true"},
                         {"return is_null(nil), is_null(the_thing.nest)", "1,0"},
                         {"return maybe_text(0), maybe_text(1)", "nil,some"},
                         {"return echo_text(12), text_length(nil), text_length()", "12,-1,-1"},
                         {"local a = describe(the_thing) local b = describe(things[1]) return a, b",
                          "thing 500,thing 0"},
                         {"local s = 'quiet' local r = shout(s) return s, r", "quiet,QUIET"},
                         {"return all_bits(), big_u16()", "-1,65535"},
                     });
}

// The text copy a wrapper holds is freed when an error unwinds through it (the sanitizer build checks).
TEST_F(binding, an_error_inside_an_operation_unwinds_the_wrapper) {
    std::string long_text(300, 'w');
    EXPECT_EQ(run("return raise_inside(string.rep('w', 300))"), "error: raised with " + long_text);
    // The interpreter must still be usable after the error passed through the wrapper.
    EXPECT_EQ(run("return add_ints(1, 2)"), "3");
}

TEST_F(binding, an_overloaded_name_tries_the_later_registration_first) {
    // The three-argument version rejects rdesc(1, 2), and the call then goes to the two-argument
    // one. In the last row the later version wanted a text, yet the message asks for a number,
    // because it comes from the earlier version.
    run_table(L, {
                         {"return rdesc(1, 2)", "two:3"},
                         {"return rdesc('b', 2, 3)", "three:b6"},
                         // Both fail: the earlier registration reports.
                         {"return rdesc()", fail_f("rdesc", 1, "[no object]", "number")},
                         {"return rdesc({}, 1, 2)", fail_f("rdesc", 1, "table", "number")},
                     });
}

TEST_F(binding, methods_call_the_operation_held_in_the_record) {
    // The colon passes the record as argument 1, which makes 'x' argument 2. A nil in place of the
    // record gets an error of its own, since there is no record to take the operation from.
    run_table(L,
              {
                  {"return the_hooks:bump(2)", "3"},
                  {"return hooks_type.bump(nil, 2)", "error: invalid 'self' in function 'bump'"},
                  {"return the_hooks:bump('x')", fail_f("bump", 2, "string", "number")},
                  {"return the_hooks.bump(the_thing, 1)", fail_f("bump", 1, "thing_type", "hooks_type")},
                  {"return the_hooks:bump(1, 2)", fail_f("bump", 3, "number", "[no object]")},
              });
    // A null operation must raise an error instead of being called.
    the_hooks.bump = nullptr;
    EXPECT_EQ(run("return the_hooks:bump(1)"), "error: no operation held for 'bump'");
}

TEST_F(binding, declaring_twice_changes_nothing) {
    run("the_thing.mark = 1");
    // Repeats what the fixture already did, after a script value was put on a record, so a rebuilt
    // type table or a dropped record value would show.
    BIND_USERTYPE(L, thing_type);
    BIND_CLASS(L, thing_type);
    EXPECT_EQ(run("return the_thing.mark, the_thing.v_s32, type(thing_type)"), "1,500,table");
}

TEST_F(binding, globals_stay_ordinary_for_scripts) {
    // Constants are ordinary script globals: assigning to MAGIC_NUMBER changes what scripts read
    // and leaves the C++ constant alone.
    run_table(L, {
                         {"plain = 5 return plain", "5"},
                         {"return undefined_name", "nil"},
                         {"MAGIC_NUMBER = 1 return MAGIC_NUMBER", "1"},
                         {"return type(add_ints), type(thing_type)", "function,table"},
                     });
}

TEST_F(binding, a_global_table_behind_a_pointer_counts_from_one) {
    // The pointer is null and the count is 0, so even the first entry is out of range.
    EXPECT_EQ(run("return pool[1]"), "error: array indexing out of range.");
    // The pointer is followed at access time, so a table supplied after registration is found.
    pool = pool_store;
    pool_count = 4;
    run_table(L,
              {
                  {"pool[1].a = 10 pool[4].b = 7 return pool[1].a, pool[4].b", "10,7"},
                  {"pool[2] = pool[1] return pool[2].a", "10"},
                  {"return rawequal(pool[3], pool[3]), pool[5]", "error: array indexing out of range."},
                  {"pool[3] = nil", fail_v("nil", "inner_type")},
              });
    EXPECT_EQ(pool_store[0].a, 10);
    // pool[2] = pool[1] copies the record in place; the pointer to the table does not change.
    EXPECT_EQ(pool_store[1].a, 10);
    EXPECT_EQ(pool_store[3].b, 7);
}

TEST_F(binding, the_runtime_table_names_and_casts_records) {
    // A cast to inner_type works because that record lies at the start of the holder, and it
    // yields the same script value as the_holder.first. Casting a number, casting to an unknown
    // type or casting to a larger type gives nil.
    run_table(L,
              {
                  {"return tolua.type(the_holder), tolua.type(5), tolua.type(nil), tolua.type()",
                   "holder_type,number,nil,[no object]"},
                  {"local f = tolua.cast(the_holder, 'inner_type') return f.a, rawequal(f, the_holder.first)",
                   "1,true"},
                  {"return tolua.cast(5, 'inner_type'), tolua.cast(the_holder, 'no_such_type')", "nil,nil"},
                  // A cast to a larger type reached past the record it was made from.
                  {"return tolua.cast(the_thing.nest, 'thing_type'), tolua.cast(the_holder, 'holder_type').y",
                   "nil,77"},
                  {"tolua.takeownership(the_holder) the_holder = nil", fail_v("nil", "holder_type")},
              });
    // The holder is a C++ global, so a collection must leave it alone even after takeownership.
    run("collectgarbage() collectgarbage()");
    EXPECT_EQ(the_holder.y, 77);
}

// Regression: a writable text parameter got a copy only as long as the script's string, so an operation
// filling its buffer wrote past the copy.
TEST_F(binding, a_writable_text_parameter_gets_a_buffer_the_operation_can_fill) {
    // The operation writes 200 letters into the wrapper's buffer, and the script's string must
    // come back unchanged.
    EXPECT_EQ(run("local s = 'a text longer than a short string' fill_buffer(s) return s"),
              "a text longer than a short string");
    EXPECT_EQ(run("fill_buffer('a') return 1"), "1");
}

// Regression: every text a script assigned stayed anchored to the end of the run, so a script that kept
// assigning new texts to one field grew without end. A replaced text is let go; the current one stays.
TEST_F(binding, a_replaced_text_is_freed) {
    // Collect first, so that the starting figure counts what is still in use and no garbage.
    run("collectgarbage() collectgarbage()");
    std::string before = run("return collectgarbage('count')");
    // Keeping all 2000 texts would cost about 2000 KiB, ten times the limit below. The text is
    // read back and stored in a global and an array element too, so all three kinds of storage
    // replace theirs in each round.
    run("for i = 1, 2000 do the_thing.text = string.rep('x', 1000) .. i g_text = the_thing.text "
        "the_thing.names[1] = the_thing.text end");
    run("collectgarbage() collectgarbage()");
    double grown = std::stod(run("return collectgarbage('count')")) - std::stod(before);
    EXPECT_LT(grown, 200.0) << "KiB kept after 2000 replaced texts of 1 KiB";
    // Skips the thousand x's, leaving the number of the last round.
    EXPECT_EQ(std::string(the_thing.text).substr(1000), "2000");
    EXPECT_STREQ(g_text, the_thing.text);
    EXPECT_STREQ(the_thing.names[0], the_thing.text);
    // A nested record copied through the binding carries its texts along.
    run("things[2].names[3] = 'kept ' .. 3 the_thing = things[2] things[2].names[3] = 'gone'");
    run("collectgarbage() collectgarbage()");
    EXPECT_STREQ(the_thing.names[2], "kept 3");
}

// The script's own tolua table holds every entry, and type tables hold the field accessors and the
// array proxies besides the methods.
TEST_F(binding, the_tolua_table_and_the_type_tables_hold_what_scripts_may_use) {
    // foreach stops at the first callback that returns a value and hands that value back.
    // tolua.base goes up one step, from instance to class and from class to base, and gives nil
    // for a table without one. The accessors under '.get' and '.set' take the record as their
    // first argument and convert like a plain field access; an array has a getter but no setter.
    run_table(L,
              {
                  {"local n = 0 for _, k in ipairs({'using', 'type', 'foreach', 'class', 'instance', "
                   "'base', 'cast', 'takeownership'}) do if type(tolua[k]) == 'function' then n = n + 1 "
                   "end end return n",
                   "8"},
                  {"tolua.using({used_name = 5, g_text = 'through the global'}) return used_name, g_text",
                   "5,through the global"},
                  {"local s = '' tolua.foreach({a = 1}, function(k, v) s = k .. v end) return s", "a1"},
                  {"return tolua.foreach({a = 1, b = 2}, function(k, v) return 'stopped' end)", "stopped"},
                  {"local base = {hello = function() return 'hi' end} local c = tolua.class({}, base) "
                   "local o = tolua.instance({}, c) return o.hello(), tolua.base(c) == base, "
                   "tolua.base(o) == c, tolua.base({})",
                   "hi,true,true,nil"},
                  {"the_thing.v_s32 = 9 return thing_type['.get'].v_s32(the_thing)", "9"},
                  {"thing_type['.set'].v_s16(the_thing, 70000) return the_thing.v_s16", "4464"},
                  {"thing_type['.get'].vals(the_thing)[2] = 8 return the_thing.vals[2]", "8"},
                  {"return thing_type['.set'].vals", "nil"},
                  {"return thing_type['.get'].v_s32(nil)", "error: invalid 'self'"},
                  {"return type(hooks_type.bump)", "function"},
              });
}

// A number handed to a text parameter is its decimal text, a whole float included.
TEST_F(binding, numbers_reach_text_parameters_as_their_decimal_text) {
    // In Lua versions with separate integers, 10 / 2 is a float that Lua itself prints as 5.0. The
    // length of 1 shows that no ".0" is passed on.
    run_table(L, {
                         {"return echo_text(12)", "12"},
                         {"return echo_text(10 / 2)", "5"},
                         {"return echo_text(2.5)", "2.5"},
                         {"return text_length(10 / 2)", "1"},
                     });
}

// Records are told by their metatable's identity in the interpreter that declared their type last; a
// closed interpreter's identity must go with it, or a table of a later one at the same address would
// pass for the type, and an older interpreter's records must still be told by a look-up.
TEST_F(binding, records_are_told_apart_in_every_interpreter) {
    lua_State* later = luaL_newstate();
    register_standins(later);
    const bind_type* thing = bind_type_of<thing_type>();
    // Registered last, this interpreter now owns the identity kept in the type, so records of L
    // have to be recognised the slower way.
    const void* later_meta = thing->meta;
    EXPECT_NE(later_meta, nullptr);
    struct row {
        lua_State* state;
        const char* code;
        const char* expected;
    };
    // The rows switch between the two interpreters. The second one stores 3 in the shared record,
    // which puts it below the limit of is_big for both.
    const row rows[] = {
        {L, "return is_big(the_thing), tolua.type(the_thing.nest)", "1,inner_type"},
        {later, "the_thing.v_s32 = 3 return is_big(the_thing), the_thing.v_s32", "0,3"},
        {L, "return is_big(the_holder)",
         "error: error in function 'is_big'.\n     argument #1 is 'holder_type'; "
         "'thing_type' expected.\n"},
        {L, "the_thing.v_s16 = 4 the_thing.mark = 'm' return the_thing.v_s16, the_thing.mark", "4,m"},
        {L, "return getmetatable(the_thing).__index(the_thing.nest, 'v_s32')", "error: invalid 'self'"},
        {L, "getmetatable(the_thing).__newindex(the_thing.nest, 'v_s32', 1)", "error: invalid 'self'"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.code);
        EXPECT_EQ(run_lua(r.state, r.code), r.expected);
    }
    // Closing must also clear the kept identity, as the next check shows; L then goes on working
    // with none kept.
    lua_close(later);
    EXPECT_EQ(thing->meta, nullptr);
    // Undoes the 3 stored by the second interpreter, so that is_big holds again.
    the_thing.v_s32 = 500;
    EXPECT_EQ(run("return is_big(the_thing), the_thing.v_s32"), "1,500");
}

// A value test on the record a wrapper took must still see nil, a freed record and a record of another
// type as no record of its own type: the operation dereferences what passes. A test of one record type
// attached to a parameter of another reads no record through the wrong type.
TEST_F(binding, a_value_test_of_a_record_argument_refuses_what_is_no_record_of_its_type) {
    BIND_CHECKED(L, weight_of, arg_heavy);
    BIND_CHECKED(L, first_of, arg_heavy);
    // Keeps the script value of things[1] alive past the next step, which gives that record back;
    // its refusal then names it as plain userdata.
    run("held = things[2]");
    bind_forget_record(L, &things[1], bind_type_of<thing_type>());
    // The type test runs before the value test, and the expected name tells which one refused. A
    // nil passes the first and fails the second, so "heavy thing_type" is named; a missing
    // argument fails the first. things[1] has the right type but holds 0. first_of takes an
    // inner_type, so the_thing.nest passes its type test and is then refused by a check made for
    // another record type.
    run_table(
        L, {
               {"return weight_of(the_thing)", "500"},
               {"return weight_of(things[1])", fail_f("weight_of", 1, "thing_type", "heavy thing_type")},
               {"return weight_of(nil)", fail_f("weight_of", 1, "nil", "heavy thing_type")},
               {"return weight_of()", fail_f("weight_of", 1, "[no object]", "thing_type")},
               {"return weight_of(held)", fail_f("weight_of", 1, "userdata", "heavy thing_type")},
               {"return weight_of(the_thing.nest)", fail_f("weight_of", 1, "inner_type", "thing_type")},
               {"return weight_of(the_thing, 1)", fail_f("weight_of", 2, "number", "[no object]")},
               {"return first_of(the_thing.nest)", fail_f("first_of", 1, "inner_type", "heavy thing_type")},
               {"return first_of(the_thing)", fail_f("first_of", 1, "thing_type", "inner_type")},
           });
}

// The record metamethods and wrappers tell a record by its metatable: the same metatable on a table or on
// a light userdata, or a record of another type handed to a type's metamethod, is no record of the type.
TEST_F(binding, only_a_record_of_the_type_passes_for_one) {
    static int somewhere = 0;
    the_thing.handle = &somewhere;
    // Light userdata share one metatable per interpreter, so this dresses all of them at once and
    // not just h.
    const std::string dress_light = "local mt = getmetatable(the_thing) local h = the_thing.handle "
                                    "debug.setmetatable(h, mt) ";
    // Takes the shared metatable off again. The calls before it run under pcall, so this is
    // reached even though they raise errors.
    const std::string undress = " debug.setmetatable(h, nil) return ok, err";
    // The strings joined in the last two rows are temporaries that live until this whole call
    // ends. The last expected text drops the seven characters of "error: ", because pcall hands
    // over the bare message.
    run_table(
        L,
        {
            {"local fake = setmetatable({}, getmetatable(the_thing)) return fake.v_s32",
             "error: invalid 'self'"},
            {"local fake = setmetatable({}, getmetatable(the_thing)) fake.v_s32 = 1",
             "error: invalid 'self'"},
            {"local fake = setmetatable({}, getmetatable(the_thing)) return is_big(fake)",
             fail_f("is_big", 1, "table", "thing_type")},
            {"return getmetatable(the_thing).__index(the_thing.nest, 'v_s32')", "error: invalid 'self'"},
            {"return getmetatable(the_thing).__index(the_thing.nest, 'mark')", "error: invalid 'self'"},
            {"getmetatable(the_thing).__newindex(the_thing.nest, 'v_s32', 1)", "error: invalid 'self'"},
            {"return getmetatable(the_thing).__index(the_thing, 'v_s32')", "500"},
            {"the_thing.vals[2] = 6 return getmetatable(the_thing).__index(the_thing, 'vals', 'x')[2]", "6"},
            {(dress_light + "local ok, err = pcall(function() return h.v_s32 end)" + undress).c_str(),
             "false,invalid 'self'"},
            {(dress_light + "local ok, err = pcall(is_big, h)" + undress).c_str(),
             "false," + fail_f("is_big", 1, "userdata", "thing_type").substr(7)},
        });
    the_thing.handle = nullptr;
}

// A record global gives the value its record already has, follows the engine re-pointing it, and gives
// a fresh value once the record it named was given back.
TEST_F(binding, a_record_global_is_the_value_of_the_record_it_names_now) {
    pool_store[0].a = 10;
    pool_store[1].a = 11;
    inner_ptr = &pool_store[0];
    // Keeps the value made for the first entry, to compare with what the global gives after each
    // change below.
    run("first = inner_ptr the_thing.ptr = inner_ptr");
    run_table(L, {
                     {"return inner_ptr == first, the_thing.ptr == inner_ptr, inner_ptr.a", "true,true,10"},
                     {"return the_thing == the_thing, rawequal(the_thing, the_thing)", "true,true"},
                 });
    // Changed from C++ without telling the binding: the global must follow, while first stays with
    // the entry it was made for.
    inner_ptr = &pool_store[1];
    run_table(L, {
                     {"return inner_ptr == first, inner_ptr.a, first.a", "false,11,10"},
                 });
    // Pointing back at an entry already seen must give the old value again, not a second one.
    inner_ptr = &pool_store[0];
    EXPECT_EQ(run("return inner_ptr == first, inner_ptr.a"), "true,10");
    // The script value is cut off from the record, but the C++ memory still holds 10. So first
    // fails from now on, while inner_ptr gets a new value that reads 10 and does not equal first.
    bind_forget_record(L, &pool_store[0], bind_type_of<inner_type>());
    run_table(L, {
                     {"return first.a", "error: invalid 'self'"},
                     {"return inner_ptr == first, inner_ptr.a", "false,10"},
                 });
    inner_ptr = nullptr;
    EXPECT_EQ(run("return inner_ptr"), "nil");
}

// A number argument reaches the operation as a number field would store it, whichever way the script
// gives it: whole, fractional, as text, as a boolean, out of range, or not at all.
TEST_F(binding, number_arguments_reach_the_operation_as_the_engine_reads_numbers) {
    // Takes no required argument and defaults to 1, so flag_of() gives 1.
    BIND_FUNCTION(L, flag_of, 0, {1});
    // The sums show the conversion: 2^31 wraps to -2147483648, 2^32 + 7 leaves 7, '2.5' is cut to
    // 2 and gives 3 with the 1 added, and 0/0 counts as 0. A lone 4 takes the default 7 and gives
    // 11. get_dir(2^32 + 3) starts from 3 and ends at 9.
    run_table(
        L, {
               {"return add_ints(2, 3), add_ints(2^40 + 5, 0), add_ints(2^31, 0), add_ints(2^32 + 7, 0)",
                "5,5,-2147483648,7"},
               {"return add_ints(3.9, 0), add_ints(-3.9, 0), add_ints(1/0, 0), add_ints(0/0, 1)", "3,-3,0,1"},
               {"return add_ints('12', 1), add_ints('2.5', 1), add_ints(' 7 ', 0)", "13,3,7"},
               {"return add_ints(true, 1), add_ints(false, 1), add_ints(4)", "2,1,11"},
               {"return add_ints('x', 1)", fail_f("add_ints", 1, "string", "number")},
               {"return add_ints(1, {})", fail_f("add_ints", 2, "table", "number")},
               {"return flag_of(256), flag_of(3), flag_of(true), flag_of(false), flag_of('2'), flag_of()",
                "0,1,1,0,1,1"},
               {"return low_byte_of(513), low_byte_of(-1), get_dir(), get_dir(2^32 + 3)", "1,255,1,1,9"},
           });
}
