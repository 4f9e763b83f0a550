// The host's integer functions, with 32-bit rules whatever the interpreter's own number width.
#include "foundation/script_bits.h"

#include "foundation/types.h"
#include "script/binding.h"

// A non-number argument is a script error; a number is taken as a 32-bit integer.
static s32 bits_arg(lua_State* L, int i) {
    // luaL_typeerror raises a script error and does not come back, so the conversion below only
    // sees values the test accepted.
    if (!bind_test_number(L, i, false, nullptr)) luaL_typeerror(L, i, "number");
    return bind_to_s32(L, i);
}

// Results go back signed: lshift(1, 31) gives -2147483648, not 2147483648.
static int bits_result(lua_State* L, s32 v) {
    lua_pushinteger(L, v);
    return 1;
}

// Only the low five bits of the count are used, since C++ leaves a shift by 32 or more undefined:
// a count of 33 shifts by 1, and -1 shifts by 31.
static u32 bits_shift(lua_State* L) {
    return static_cast<u32>(bits_arg(L, 2)) & 31;
}

static int bits_bnot(lua_State* L) {
    return bits_result(L, ~bits_arg(L, 1));
}

// The remainder takes the sign of the dividend, as in C: imod(-7, 3) is -1, where the script
// operator % gives 2.
static int bits_imod(lua_State* L) {
    s32 a = bits_arg(L, 1), b = bits_arg(L, 2);
    if (b == 0) luaL_argerror(L, 2, "zero divisor");
    return bits_result(L, b == -1 ? 0 : a % b); // INT_MIN % -1 overflows in C
}

enum class bits_op { and_, or_, xor_ };

template <bits_op Op> static int bits_fold(lua_State* L) {
    s32 r = bits_arg(L, 1);
    // Folds in the second and later arguments; a single argument comes back unchanged.
    for (int i = 2, n = lua_gettop(L); i <= n; i++) {
        s32 v = bits_arg(L, i);
        if constexpr (Op == bits_op::and_)
            r &= v;
        else if constexpr (Op == bits_op::or_)
            r |= v;
        else
            r ^= v;
    }
    return bits_result(L, r);
}

static int bits_lshift(lua_State* L) {
    u32 a = static_cast<u32>(bits_arg(L, 1));
    return bits_result(L, static_cast<s32>(a << bits_shift(L)));
}

// Shifting the unsigned value brings zeros in at the top: rshift(-1, 28) is 15, while arshift(-1,
// 28) stays -1.
static int bits_rshift(lua_State* L) {
    u32 a = static_cast<u32>(bits_arg(L, 1));
    return bits_result(L, static_cast<s32>(a >> bits_shift(L)));
}

static int bits_arshift(lua_State* L) {
    s32 a = bits_arg(L, 1);
    return bits_result(L, a >> bits_shift(L));
}

void script_open_bits(lua_State* L) {
    static const luaL_Reg functions[] = {
        {"bnot", bits_bnot},
        {"imod", bits_imod},
        {"band", bits_fold<bits_op::and_>},
        {"bor", bits_fold<bits_op::or_>},
        {"bxor", bits_fold<bits_op::xor_>},
        {"lshift", bits_lshift},
        {"rshift", bits_rshift},
        {"arshift", bits_arshift},
    };
    for (const luaL_Reg& f : functions)
        lua_register(L, f.name, f.func);
}
