// The binding runtime every script package is written with: record types, fields, arrays, globals,
// constants and function wrappers, with the type tests and error texts scripts rely on.
#pragma once

#include <lua.hpp>

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "foundation/types.h"

// One C++ record type as scripts see it; one instance per C++ type, named when a package declares it.
// `assign`, when set, makes every whole-record assignment through the binding (a record field, global
// or array element): it copies what a script may copy and keeps what the destination alone may own.
// `meta` is the identity of the metatable the type's records carry in the interpreter that declared it
// last: a record value is recognised by one comparison there, by a look-up elsewhere.
struct bind_type {
    const char* name = nullptr;
    size_t size = 0;
    void (*assign)(void* to, const void* from) = nullptr;
    const void* meta = nullptr;
};

template <typename T> bind_type* bind_type_of() {
    static bind_type type{nullptr, sizeof(T), nullptr, nullptr};
    return &type;
}

// The storage behind a field, global or array element.
// `owned_text` is `char*` storage whose text the engine owns and later frees: an assignment stores the
// engine's own copy (string_dup) and gives back the text it replaces (string_release).
enum class bind_kind : u8 { s8, u8, s16, u16, s32, u32, flag, text, owned_text, record, record_ptr, opaque };

// What one registered field, global or array reaches. Plain data, owned by the interpreter.
struct bind_slot {
    const char* name = nullptr;
    bind_kind kind = bind_kind::s32; // of the value, or of each element of an array
    bool array = false;
    bool via_pointer = false; // array elements live behind a pointer held at the storage
    u32 elem_size = 0;
    size_t offset = 0;                // fields: offset inside the record
    void* address = nullptr;          // globals: the variable itself
    const bind_type* rtype = nullptr; // record and record-pointer kinds
    const bind_type* owner = nullptr; // fields: the record type they belong to (an array proxy's ".self")
    s32 bound = 0;                    // constant bound, used when count is null
    s32 capacity = 0;                 // inline arrays: the elements there are, whatever a count says
    const void* count = nullptr;      // or the count global read at each access
    bind_kind count_kind = bind_kind::s32;
    // Numbers: an assignment outside min_value..max_value is refused like a value of the wrong kind.
    s32 min_value = INT32_MIN;
    s32 max_value = INT32_MAX;
    // Record pointers: asked before an assignment of a record (or nil) to the storage at place; texts:
    // asked with a non-null `incoming` for a text, null for nil. FALSE refuses it like a value of the
    // wrong kind.
    bool (*accept)(char* place, void* incoming) = nullptr;
    // Index numbers: when set, the value as stored (its low bits) must also lie in min_value up to
    // the count this gives at the time of the write, since the engine indexes a table with it.
    s32 (*limit)() = nullptr;
    // Numbers: told the place after a script's assignment has stored a value there.
    void (*stored)(char* place) = nullptr;
    // Numbers: what a script reads of the place, where the place alone does not hold the whole value.
    u32 (*shown)(const char* place) = nullptr;
    // The engine reads the storage as it set it: an assignment is refused with the runtime's const error.
    bool read_only = false;
};

// The record a failed type test reports: position, provided and expected type names.
struct bind_failure {
    int pos = 0;
    const char* provided = "";
    const char* expected = "";
};

// ---------------------------------------------------------------------------------------------
// Deducing storage kinds from C++ types.

template <typename V> constexpr bind_kind bind_kind_of() {
    using T = std::remove_cv_t<V>;
    if constexpr (std::is_same_v<T, bool>) {
        return bind_kind::flag;
    } else if constexpr (std::is_enum_v<T>) {
        return bind_kind_of<std::underlying_type_t<T>>();
    } else if constexpr (std::is_integral_v<T>) {
        static_assert(sizeof(T) <= 4, "script numbers are 32 bits");
        constexpr bool sg = std::is_signed_v<T>;
        if constexpr (sizeof(T) == 1)
            return sg ? bind_kind::s8 : bind_kind::u8;
        else if constexpr (sizeof(T) == 2)
            return sg ? bind_kind::s16 : bind_kind::u16;
        else
            return sg ? bind_kind::s32 : bind_kind::u32;
    } else if constexpr (std::is_pointer_v<T>) {
        using E = std::remove_cv_t<std::remove_pointer_t<T>>;
        if constexpr (std::is_same_v<E, char>)
            return bind_kind::text;
        else if constexpr (std::is_class_v<E>)
            return bind_kind::record_ptr;
        else
            return bind_kind::opaque;
    } else {
        static_assert(std::is_class_v<T>, "no script kind for this type");
        return bind_kind::record;
    }
}

template <typename V> const bind_type* bind_rtype_of() {
    using T = std::remove_cv_t<V>;
    if constexpr (std::is_pointer_v<T> && std::is_class_v<std::remove_pointer_t<T>>)
        return bind_type_of<std::remove_cv_t<std::remove_pointer_t<T>>>();
    else if constexpr (std::is_class_v<T>)
        return bind_type_of<T>();
    else
        return nullptr;
}

template <typename E> bind_slot bind_slot_of(const char* name) {
    bind_slot s;
    s.name = name;
    s.kind = bind_kind_of<E>();
    s.elem_size = sizeof(E);
    s.rtype = bind_rtype_of<E>();
    return s;
}

// A bound: a constant count of elements, or the count global whose current value is the bound.
struct bind_bound {
    s32 fixed = 0;
    const void* count = nullptr;
    bind_kind count_kind = bind_kind::s32;
    bind_bound(s32 n) : fixed(n) {}
    template <typename C> bind_bound(const C* c) : count(c), count_kind(bind_kind_of<C>()) {
        static_assert(std::is_integral_v<C>, "a count global is a number");
    }
};

// Storage type M: a scalar, an inline array E[N] (bound N unless another is given) or, with a bound,
// a pointer E* to the elements.
template <typename M> bind_slot bind_storage_slot(const char* name) {
    if constexpr (std::is_array_v<M>) {
        bind_slot s = bind_slot_of<std::remove_extent_t<M>>(name);
        s.array = true;
        s.bound = static_cast<s32>(std::extent_v<M>);
        return s;
    } else {
        return bind_slot_of<M>(name);
    }
}

template <typename M> bind_slot bind_storage_array(const char* name, bind_bound bound) {
    bind_slot s;
    if constexpr (std::is_array_v<M>) {
        s = bind_slot_of<std::remove_extent_t<M>>(name);
        s.capacity = static_cast<s32>(std::extent_v<M>);
    } else {
        static_assert(std::is_pointer_v<M>, "an array is inline or behind a pointer");
        s = bind_slot_of<std::remove_pointer_t<M>>(name);
        s.via_pointer = true;
    }
    s.array = true;
    s.bound = bound.fixed;
    s.count = bound.count;
    s.count_kind = bound.count_kind;
    return s;
}

// ---------------------------------------------------------------------------------------------
// The runtime (binding.cpp).

// Sets the runtime up in an interpreter; later calls do nothing.
void bind_open(lua_State* L);

// Declares a record type under its script name; declaring a known type does nothing.
void bind_declare(lua_State* L, bind_type* type, const char* name);
// Declares the type and makes its type table (a global of the type's name); again, keeps the table.
void bind_class(lua_State* L, bind_type* type, const char* name);

void bind_field(lua_State* L, const bind_type* owner, const bind_slot& slot);
void bind_global(lua_State* L, const bind_slot& slot);
void bind_constant(lua_State* L, const char* name, s32 value);
// Registers a wrapper under a global name; an earlier wrapper of that name becomes its fallback.
void bind_function_raw(lua_State* L, const char* name, lua_CFunction fn, const void* info, size_t info_size);
// Registers a wrapper in a type table, called as record:name(...).
void bind_method_raw(lua_State* L, const bind_type* owner, const char* name, lua_CFunction fn,
                     const void* info, size_t info_size);

// Records: pushed in place, interned per (address, type); null pushes nil.
void bind_push_record(lua_State* L, const void* address, const bind_type* type);
// A record value as the interpreter holds it (a full userdata): the engine's record, null once the
// engine has freed it, and its type.
struct bind_record_value {
    void* address;
    bind_type* type;
};

// The address of the record at idx when it is of that type, else null (bind_to_record). Wrappers and
// argument tests ask it for every record argument, so a record of the type in the interpreter that
// declared it last is told here by its metatable's identity alone; others take the look-up.
void* bind_to_record_by_lookup(lua_State* L, int idx, const bind_type* type);
inline void* bind_to_record(lua_State* L, int idx, const bind_type* type) {
    if (type->meta && lua_type(L, idx) == LUA_TUSERDATA && lua_getmetatable(L, idx)) {
        const void* meta = lua_topointer(L, -1);
        lua_settop(L, -2);
        if (meta == type->meta) return static_cast<const bind_record_value*>(lua_touserdata(L, idx))->address;
    }
    return bind_to_record_by_lookup(L, idx, type);
}
// Any record's address and type, or null when the value is not a record.
void* bind_record_address(lua_State* L, int idx, const bind_type** type);

// Numbers as the engine reads them: whole, wrapped to 32 bits; booleans 1 and 0; others 0.
s32 bind_to_s32(lua_State* L, int idx);
inline s32 bind_wrap_integer(lua_Integer i) {
    return static_cast<s32>(static_cast<u32>(static_cast<u64>(i)));
}

// Type names as reports give them ("[no object]" for a missing value).
const char* bind_type_name(lua_State* L, int idx);

// The engine has freed the record at this address: scripts still holding it reach no record any more
// (a field access raises "invalid 'self'", a wrapper argument fails its test), and the values scripts
// attached to it are dropped.
void bind_forget_record(lua_State* L, const void* address, const bind_type* type);

// Type tests; a failure fills the report.
bool bind_test_number(lua_State* L, int pos, bool optional, bind_failure* fail);
bool bind_test_text(lua_State* L, int pos, bool optional, bind_failure* fail);
bool bind_test_record(lua_State* L, int pos, const bind_type* type, bool optional, bind_failure* fail);
bool bind_test_userdata(lua_State* L, int pos, bool optional, bind_failure* fail);
bool bind_test_noobj(lua_State* L, int pos, bind_failure* fail);

// Raises a script error without a position prefix. "#f" and "#v" messages take the report's format.
[[noreturn]] void bind_error(lua_State* L, const char* message, const bind_failure* fail = nullptr);
// "#ferror in function 'name'." with the report.
[[noreturn]] void bind_function_error(lua_State* L, const char* name, const bind_failure& fail);
// A method called on nil: "invalid 'self' in function 'name'"; or on a record whose operation is unset.
[[noreturn]] void bind_method_self_error(lua_State* L, const char* name);
[[noreturn]] void bind_method_missing_error(lua_State* L, const char* name);

// ---------------------------------------------------------------------------------------------
// Function and method wrappers, deduced from the engine operation's signature.

inline constexpr int BIND_MAX_DEFAULTS = 8;
inline constexpr int BIND_MAX_CHECKS = 8;

// A test of the value an argument holds, run after its kind test when the argument is given: the
// operation indexes engine tables with it, so a value outside them fails like a value of the wrong kind,
// the report naming `expected`.
// A test of a record argument may also take the record itself: a wrapper whose parameter is of
// `record_type` hands it the record its type test has just taken (null for nil or a record the engine
// gave back), so the argument is looked up once.
struct bind_arg_check {
    bool (*accept)(lua_State* L, int pos) = nullptr;
    const char* expected = nullptr;
    bool (*accept_record)(const void* record) = nullptr;
    bind_type* (*record_type)() = nullptr;
};

// A test of a T argument written once, on the record (null when there is none).
template <typename T, bool (*Test)(const T*)> struct bind_record_test {
    static bool at(lua_State* L, int pos) {
        return Test(static_cast<const T*>(bind_to_record(L, pos, bind_type_of<T>())));
    }
    static bool taken(const void* record) { return Test(static_cast<const T*>(record)); }
};
template <typename T, bool (*Test)(const T*)>
constexpr bind_arg_check bind_record_check(const char* expected) {
    using B = bind_record_test<T, Test>;
    return bind_arg_check{&B::at, expected, &B::taken, &bind_type_of<T>};
}

struct bind_fn_info {
    const char* name;
    int required;                           // parameters before this index must be given
    s32 defaults[BIND_MAX_DEFAULTS];        // for parameters from `required` on, in order
    bind_arg_check checks[BIND_MAX_CHECKS]; // per parameter, in order; unset ones test nothing more
};

// Runs the parameter's value test, when it has one and the argument is given.
bool bind_run_check(lua_State* L, const bind_fn_info* info, int index, int pos, bind_failure* fail);
// The same inside a wrapper, which knows the number of arguments (`top`).
bool bind_run_check_given(lua_State* L, const bind_fn_info* info, int index, int pos, int top,
                          bind_failure* fail);
// Fills the report of a failed value test; false.
bool bind_check_failed(lua_State* L, const bind_arg_check& c, int pos, bind_failure* fail);

enum class bind_param_kind : u8 { number, flag, text, text_copy, record, out, opaque };

template <typename P> constexpr bind_param_kind bind_param_kind_of() {
    using T = std::remove_cv_t<P>;
    if constexpr (std::is_same_v<T, bool>) {
        return bind_param_kind::flag;
    } else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
        static_assert(sizeof(T) <= 4, "script numbers are 32 bits");
        return bind_param_kind::number;
    } else if constexpr (std::is_pointer_v<T>) {
        using E = std::remove_pointer_t<T>;
        if constexpr (std::is_same_v<E, const char>)
            return bind_param_kind::text;
        else if constexpr (std::is_same_v<E, char>)
            return bind_param_kind::text_copy;
        else if constexpr (std::is_class_v<E>)
            return bind_param_kind::record;
        else if constexpr ((std::is_integral_v<E> || std::is_enum_v<E>)&&!std::is_const_v<E>)
            return bind_param_kind::out;
        else
            return bind_param_kind::opaque;
    } else {
        static_assert(sizeof(T) == 0, "no script kind for this parameter");
    }
}

// What a wrapper keeps for one argument while the operation runs.
template <typename P, bind_param_kind K = bind_param_kind_of<P>()> struct bind_holder {
    P value{};
    bool taken = false; // numbers: the test has read a whole number already
    P arg() { return value; }
};
// An operation handed a writable text may fill a buffer of its own size: the copy it gets is at least
// this long. An operation that takes the buffer's length from its caller gets a wrapper of its own
// that sizes the buffer from that length.
inline constexpr size_t BIND_TEXT_BUFFER_MIN = 1024;

template <typename P> struct bind_holder<P, bind_param_kind::text_copy> {
    std::string copy; // the operation may write into its text: never into the script's string
    bool null = true;
    char* arg() { return null ? nullptr : copy.data(); }
};
template <typename P> struct bind_holder<P, bind_param_kind::out> {
    std::remove_pointer_t<P> value{};
    bool taken = false;
    P arg() { return &value; }
};

// The number a parameter of that kind receives from the script's value v.
template <typename P> void bind_hold_number(bind_holder<P>& h, s32 v) {
    constexpr bind_param_kind k = bind_param_kind_of<P>();
    if constexpr (k == bind_param_kind::number)
        h.value = static_cast<P>(v);
    else if constexpr (k == bind_param_kind::flag)
        h.value = (v & 0xFF) != 0;
    else
        h.value = static_cast<std::remove_pointer_t<P>>(v);
}

template <typename P> bool bind_test_param(lua_State* L, int pos, bool optional, bind_failure* fail) {
    constexpr bind_param_kind k = bind_param_kind_of<P>();
    if constexpr (k == bind_param_kind::number || k == bind_param_kind::flag || k == bind_param_kind::out)
        return bind_test_number(L, pos, optional, fail);
    else if constexpr (k == bind_param_kind::text || k == bind_param_kind::text_copy)
        return bind_test_text(L, pos, optional, fail);
    else if constexpr (k == bind_param_kind::record)
        return bind_test_record(L, pos, bind_type_of<std::remove_cv_t<std::remove_pointer_t<P>>>(), optional,
                                fail);
    else
        return bind_test_userdata(L, pos, optional, fail);
}

void* bind_to_opaque(lua_State* L, int idx);
// The text at idx; a number becomes its decimal text, a whole float ("10 / 2") without its ".0".
const char* bind_to_text(lua_State* L, int idx);

template <typename P> constexpr bool bind_number_param() {
    constexpr bind_param_kind k = bind_param_kind_of<P>();
    return k == bind_param_kind::number || k == bind_param_kind::flag || k == bind_param_kind::out;
}

// Tests the argument and runs its value test; a record's address is taken at once, from the same
// look-up that tells its type, and the value test is handed it.
template <typename P>
bool bind_test_taking(lua_State* L, int pos, int index, int top, const bind_fn_info* info, bind_failure* fail,
                      bind_holder<P>& h) {
    const bool optional = index >= info->required;
    if constexpr (bind_param_kind_of<P>() == bind_param_kind::record) {
        using R = std::remove_cv_t<std::remove_pointer_t<P>>;
        const bind_type* type = bind_type_of<R>();
        h.value = static_cast<P>(bind_to_record(L, pos, type));
        // nil, absent or a forgotten record: no record
        if (!h.value && !bind_test_record(L, pos, type, optional, fail)) return false;
        if (index >= BIND_MAX_CHECKS || pos > top) return true;
        const bind_arg_check& c = info->checks[index];
        if (!c.accept) return true;
        const bool ok = (c.accept_record && c.record_type == &bind_type_of<R>) ? c.accept_record(h.value)
                                                                               : c.accept(L, pos);
        return ok || bind_check_failed(L, c, pos, fail);
    } else if constexpr (bind_number_param<P>()) {
        // A whole number (the usual argument) is told and read by one look-up.
        int whole = 0;
        const lua_Integer n = lua_tointegerx(L, pos, &whole);
        if (whole) {
            bind_hold_number(h, bind_wrap_integer(n));
            h.taken = true;
        } else if (!bind_test_number(L, pos, optional, fail)) {
            return false;
        }
        return bind_run_check_given(L, info, index, pos, top, fail);
    } else {
        (void)h;
        return bind_test_param<P>(L, pos, optional, fail) &&
               bind_run_check_given(L, info, index, pos, top, fail);
    }
}

// Fetches every argument but a record, which bind_test_taking took.
template <typename P>
void bind_fetch_param(lua_State* L, int pos, int index, int top, const bind_fn_info* info,
                      bind_holder<P>& h) {
    constexpr bind_param_kind k = bind_param_kind_of<P>();
    if constexpr (k == bind_param_kind::record) return;
    const bool absent = pos > top;
    const int d = index - info->required;
    const s32 def = (d >= 0 && d < BIND_MAX_DEFAULTS) ? info->defaults[d] : 0;
    if constexpr (bind_number_param<P>()) {
        if (!h.taken) bind_hold_number(h, absent ? def : bind_to_s32(L, pos));
    } else if constexpr (k == bind_param_kind::text || k == bind_param_kind::text_copy) {
        const int t = absent ? LUA_TNIL : lua_type(L, pos);
        const char* s = t == LUA_TSTRING ? lua_tostring(L, pos)
                        : t == LUA_TNIL  ? nullptr
                                         : bind_to_text(L, pos);
        if constexpr (k == bind_param_kind::text) {
            h.value = s;
        } else if (s) {
            h.copy = s;
            if (h.copy.size() < BIND_TEXT_BUFFER_MIN) h.copy.resize(BIND_TEXT_BUFFER_MIN, '\0');
            h.null = false;
        }
    } else if constexpr (k == bind_param_kind::opaque) {
        h.value = absent ? nullptr : static_cast<P>(bind_to_opaque(L, pos));
    }
}

template <typename R> int bind_push_result(lua_State* L, R r) {
    using T = std::remove_cv_t<R>;
    if constexpr (std::is_same_v<T, bool>) {
        lua_pushinteger(L, r ? 1 : 0);
    } else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
        static_assert(sizeof(T) <= 4, "script numbers are 32 bits");
        lua_pushinteger(L, static_cast<s32>(r));
    } else if constexpr (std::is_pointer_v<T> &&
                         std::is_same_v<std::remove_cv_t<std::remove_pointer_t<T>>, char>) {
        if (r)
            lua_pushstring(L, r);
        else
            lua_pushnil(L);
    } else if constexpr (std::is_pointer_v<T> && std::is_class_v<std::remove_pointer_t<T>>) {
        bind_push_record(L, r, bind_type_of<std::remove_cv_t<std::remove_pointer_t<T>>>());
    } else if constexpr (std::is_pointer_v<T>) {
        if (r)
            lua_pushlightuserdata(L, const_cast<void*>(static_cast<const void*>(r)));
        else
            lua_pushnil(L);
    } else {
        static_assert(sizeof(T) == 0, "no script kind for this result");
    }
    return 1;
}

template <typename P> int bind_push_out(lua_State* L, bind_holder<P>& h) {
    if constexpr (bind_param_kind_of<P>() == bind_param_kind::out) {
        lua_pushinteger(L, static_cast<s32>(h.value));
        return 1;
    } else {
        (void)L;
        (void)h;
        return 0;
    }
}

// Parameters before the last trailing run of out-parameters are required unless told otherwise.
template <typename... A> constexpr int bind_default_required() {
    constexpr bool out[] = {(bind_param_kind_of<A>() == bind_param_kind::out)..., false};
    int n = static_cast<int>(sizeof...(A));
    while (n > 0 && out[n - 1])
        --n;
    return n;
}

// Calls the earlier registration of the name with the same arguments, when there is one.
bool bind_try_fallback(lua_State* L, int* results);

// Tests, fetches and calls: arguments from position `base`, one result then the out-parameters.
template <typename F, typename R, typename... A, size_t... I>
int bind_invoke(lua_State* L, F call, const bind_fn_info* info, int base, bool fallback,
                std::index_sequence<I...>) {
    bind_failure fail;
    std::tuple<bind_holder<A>...> h;
    const int top = lua_gettop(L);
    bool ok = (bind_test_taking<A>(L, base + static_cast<int>(I), static_cast<int>(I), top, info, &fail,
                                   std::get<I>(h)) &&
               ...);
    const int past = base + static_cast<int>(sizeof...(A));
    ok = ok && (past > top || bind_test_noobj(L, past, &fail));
    if (!ok) {
        int results = 0;
        if (fallback && bind_try_fallback(L, &results)) return results;
        bind_function_error(L, info->name, fail);
    }
    (bind_fetch_param<A>(L, base + static_cast<int>(I), static_cast<int>(I), top, info, std::get<I>(h)), ...);
    int pushed = 0;
    if constexpr (std::is_void_v<R>) {
        call(std::get<I>(h).arg()...);
    } else {
        pushed = bind_push_result<R>(L, call(std::get<I>(h).arg()...));
    }
    ((pushed += bind_push_out<A>(L, std::get<I>(h))), ...);
    return pushed;
}

template <auto Fn> struct bind_function_wrapper;
template <typename R, typename... A, R (*Fn)(A...)> struct bind_function_wrapper<Fn> {
    static int call(lua_State* L) {
        auto* info = static_cast<const bind_fn_info*>(lua_touserdata(L, lua_upvalueindex(1)));
        return bind_invoke<decltype(Fn), R, A...>(L, Fn, info, 1, true, std::index_sequence_for<A...>{});
    }
    static constexpr int required = bind_default_required<A...>();
};

// The operation a method calls is held in the record itself (a function-pointer member).
template <auto M> struct bind_method_wrapper;
template <typename T, typename R, typename... A, R (*T::*M)(A...)> struct bind_method_wrapper<M> {
    static int call(lua_State* L) {
        auto* info = static_cast<const bind_fn_info*>(lua_touserdata(L, lua_upvalueindex(1)));
        bind_failure fail;
        T* self = static_cast<T*>(bind_to_record(L, 1, bind_type_of<T>()));
        if (!self && !bind_test_record(L, 1, bind_type_of<T>(), true, &fail))
            bind_function_error(L, info->name, fail);
        auto call_held = [L, info, self](A... args) -> R {
            if (!self) bind_method_self_error(L, info->name);
            if (!(self->*M)) bind_method_missing_error(L, info->name);
            return (self->*M)(args...);
        };
        return bind_invoke<decltype(call_held), R, A...>(L, call_held, info, 2, false,
                                                         std::index_sequence_for<A...>{});
    }
    static constexpr int required = bind_default_required<A...>();
};

inline bind_fn_info bind_make_info(const char* name, int required, std::initializer_list<s32> defaults,
                                   std::initializer_list<bind_arg_check> checks = {}) {
    bind_fn_info info{name, required, {}, {}};
    int i = 0;
    for (s32 d : defaults)
        if (i < BIND_MAX_DEFAULTS) info.defaults[i++] = d;
    i = 0;
    for (const bind_arg_check& c : checks)
        if (i < BIND_MAX_CHECKS) info.checks[i++] = c;
    return info;
}

// Registers an engine operation as a global function. `required` counts the parameters that must be
// given (-1: all but trailing out-parameters); `defaults` serve the optional ones in order (0 otherwise).
template <auto Fn>
void bind_function(lua_State* L, const char* name, int required = -1,
                   std::initializer_list<s32> defaults = {},
                   std::initializer_list<bind_arg_check> checks = {}) {
    using W = bind_function_wrapper<Fn>;
    bind_fn_info info = bind_make_info(name, required < 0 ? W::required : required, defaults, checks);
    bind_function_raw(L, name, &W::call, &info, sizeof info);
}

template <auto M>
void bind_method(lua_State* L, const bind_type* owner, const char* name, int required = -1,
                 std::initializer_list<s32> defaults = {}) {
    using W = bind_method_wrapper<M>;
    bind_fn_info info = bind_make_info(name, required < 0 ? W::required : required, defaults);
    bind_method_raw(L, owner, name, &W::call, &info, sizeof info);
}

// ---------------------------------------------------------------------------------------------
// One short line per registered name.

// Places a slot: at an offset inside its record, or at a global's address.
inline bind_slot bind_at_offset(bind_slot s, size_t offset) {
    s.offset = offset;
    return s;
}
inline bind_slot bind_at_address(bind_slot s, void* address) {
    s.address = address;
    return s;
}
inline bind_slot bind_owned(bind_slot s) {
    s.kind = bind_kind::owned_text;
    return s;
}
inline bind_slot bind_ranged(bind_slot s, s32 lo, s32 hi) {
    s.min_value = lo;
    s.max_value = hi;
    return s;
}
// `lowest` is 0, or -1 for a field whose engine writes -1 for "none".
inline bind_slot bind_limited(bind_slot s, s32 (*limit)(), s32 lowest = 0) {
    s.min_value = lowest;
    s.limit = limit;
    return s;
}
inline bind_slot bind_read_only(bind_slot s) {
    s.read_only = true;
    return s;
}
inline bind_slot bind_accepting(bind_slot s, bool (*accept)(char* place, void* incoming)) {
    s.accept = accept;
    return s;
}
inline bind_slot bind_after_store(bind_slot s, void (*stored)(char* place)) {
    s.stored = stored;
    return s;
}
inline bind_slot bind_shown_as(bind_slot s, u32 (*shown)(const char* place)) {
    s.shown = shown;
    return s;
}

// Each registers the engine name under the same script name; the _AS forms take another script name.
//   BIND_CLASS(L, monster_type);                       the type table
//   BIND_FIELD(L, monster_type, hp);                   kind from the member's type; E[N] is an array of N
//   BIND_ARRAY(L, town_type, store, &max_st_idx);      bound by a count global (or a number), inline or E*
//   BIND_GLOBAL(L, dun_level);  BIND_GLOBAL_ARRAY(L, m_list, &max_m_idx);
//   BIND_CONSTANT(L, TV_SWORD);  BIND_FUNCTION(L, get_aim_dir, 0);  BIND_METHOD(L, zsock_hooks, setup);
#define BIND_USERTYPE(L, T) bind_declare(L, bind_type_of<T>(), #T)
#define BIND_CLASS(L, T) bind_class(L, bind_type_of<T>(), #T)
#define BIND_FIELD_AS(L, T, f, name)                                                                         \
    bind_field(L, bind_type_of<T>(), bind_at_offset(bind_storage_slot<decltype(T::f)>(name), offsetof(T, f)))
#define BIND_FIELD(L, T, f) BIND_FIELD_AS(L, T, f, #f)
#define BIND_ARRAY_AS(L, T, f, name, bound)                                                                  \
    bind_field(L, bind_type_of<T>(),                                                                         \
               bind_at_offset(bind_storage_array<decltype(T::f)>(name, bound), offsetof(T, f)))
#define BIND_ARRAY(L, T, f, bound) BIND_ARRAY_AS(L, T, f, #f, bound)
#define BIND_GLOBAL_AS(L, g, name)                                                                           \
    bind_global(L, bind_at_address(bind_storage_slot<decltype(g)>(name), (void*)&(g)))
#define BIND_GLOBAL(L, g) BIND_GLOBAL_AS(L, g, #g)
#define BIND_GLOBAL_ARRAY_AS(L, g, name, bound)                                                              \
    bind_global(L, bind_at_address(bind_storage_array<decltype(g)>(name, bound), (void*)&(g)))
#define BIND_GLOBAL_ARRAY(L, g, bound) BIND_GLOBAL_ARRAY_AS(L, g, #g, bound)
#define BIND_CONSTANT(L, c) bind_constant(L, #c, static_cast<s32>(c))
// A `char*` field or global whose text the engine owns (it frees it later): assignments store copies.
#define BIND_FIELD_OWNED(L, T, f)                                                                            \
    bind_field(L, bind_type_of<T>(),                                                                         \
               bind_owned(bind_at_offset(bind_storage_slot<decltype(T::f)>(#f), offsetof(T, f))))
#define BIND_GLOBAL_OWNED_AS(L, g, name)                                                                     \
    bind_global(L, bind_owned(bind_at_address(bind_storage_slot<decltype(g)>(name), (void*)&(g))))
#define BIND_GLOBAL_OWNED(L, g) BIND_GLOBAL_OWNED_AS(L, g, #g)
// A number global whose assignments must stay within lo..hi.
#define BIND_GLOBAL_RANGED(L, g, lo, hi)                                                                     \
    bind_global(L, bind_ranged(bind_at_address(bind_storage_slot<decltype(g)>(#g), (void*)&(g)), lo, hi))
// A record field that indexes an engine table: a script's value must lie in 0 .. limit() - 1.
#define BIND_FIELD_LIMITED(L, T, f, limit)                                                                   \
    bind_field(L, bind_type_of<T>(),                                                                         \
               bind_limited(bind_at_offset(bind_storage_slot<decltype(T::f)>(#f), offsetof(T, f)), limit))
// The same for a field where -1 means "none".
#define BIND_FIELD_LIMITED_OR_NONE(L, T, f, limit)                                                           \
    bind_field(                                                                                              \
        L, bind_type_of<T>(),                                                                                \
        bind_limited(bind_at_offset(bind_storage_slot<decltype(T::f)>(#f), offsetof(T, f)), limit, -1))
// An inline array field each of whose elements indexes an engine table (lowest 0, or -1 for "none").
#define BIND_ARRAY_LIMITED(L, T, f, limit, lowest)                                                           \
    bind_field(                                                                                              \
        L, bind_type_of<T>(),                                                                                \
        bind_limited(bind_at_offset(bind_storage_slot<decltype(T::f)>(#f), offsetof(T, f)), limit, lowest))
// A field the engine alone sets: an assignment is refused with the runtime's const error.
#define BIND_FIELD_READ_ONLY(L, T, f)                                                                        \
    bind_field(L, bind_type_of<T>(),                                                                         \
               bind_read_only(bind_at_offset(bind_storage_slot<decltype(T::f)>(#f), offsetof(T, f))))
#define BIND_FIELD_RANGED(L, T, f, lo, hi)                                                                   \
    bind_field(L, bind_type_of<T>(),                                                                         \
               bind_ranged(bind_at_offset(bind_storage_slot<decltype(T::f)>(#f), offsetof(T, f)), lo, hi))
// A number global held to lowest .. limit() - 1 at each assignment.
#define BIND_GLOBAL_LIMITED(L, g, limit, lowest)                                                             \
    bind_global(                                                                                             \
        L, bind_limited(bind_at_address(bind_storage_slot<decltype(g)>(#g), (void*)&(g)), limit, lowest))
// A global the scripts may read but never re-point.
#define BIND_GLOBAL_READ_ONLY(L, g)                                                                          \
    bind_global(L, bind_read_only(bind_at_address(bind_storage_slot<decltype(g)>(#g), (void*)&(g))))
// A function whose arguments, in order, also pass the value tests given (an unset test passes all).
#define BIND_CHECKED(L, fn, ...) bind_function<&fn>(L, #fn, -1, {}, {__VA_ARGS__})
#define BIND_CHECKED_AS(L, fn, name, ...) bind_function<&fn>(L, name, -1, {}, {__VA_ARGS__})
#define BIND_FUNCTION_AS(L, fn, name, ...) bind_function<&fn>(L, name __VA_OPT__(, ) __VA_ARGS__)
#define BIND_FUNCTION(L, fn, ...) BIND_FUNCTION_AS(L, fn, #fn __VA_OPT__(, ) __VA_ARGS__)
#define BIND_METHOD(L, T, m, ...) bind_method<&T::m>(L, bind_type_of<T>(), #m __VA_OPT__(, ) __VA_ARGS__)
