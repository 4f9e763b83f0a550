// The binding runtime: record values, field and array access, globals, wrappers' tests and errors.
#include "script/binding.h"

#include "foundation/memory.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

// Registry layout. The runtime table lives under the address of this key; each record type's state
// table under the address of its bind_type.
static const char bind_registry_key = 0;

enum : int { RT_ANCHORS = 1, RT_GLOBALS = 2, RT_FUNCTIONS = 3, RT_TYPES = 4 };
enum : int { TS_META = 1, TS_CACHE = 2, TS_PEERS = 3, TS_MEMBERS = 4, TS_TABLE = 5 };

static const char* const BIND_SELF_KEY = ".self";

// ---------------------------------------------------------------------------------------------
// Numbers and names.

static s32 bind_wrap_double(double d) {
    if (!std::isfinite(d)) return 0;
    double m = std::fmod(std::trunc(d), 4294967296.0);
    if (m < 0) m += 4294967296.0;
    return static_cast<s32>(static_cast<u32>(m));
}

s32 bind_to_s32(lua_State* L, int idx) {
    switch (lua_type(L, idx)) {
    case LUA_TBOOLEAN:
        return lua_toboolean(L, idx) ? 1 : 0;
    case LUA_TNUMBER:
    case LUA_TSTRING: {
        int ok = 0;
        lua_Integer i = lua_tointegerx(L, idx, &ok);
        if (ok) return bind_wrap_integer(i);
        lua_Number d = lua_tonumberx(L, idx, &ok);
        return ok ? bind_wrap_double(d) : 0;
    }
    default:
        return 0;
    }
}

static bool bind_is_number(lua_State* L, int idx) {
    return lua_type(L, idx) == LUA_TBOOLEAN || lua_isnumber(L, idx);
}

static void bind_push_runtime(lua_State* L) {
    lua_rawgetp(L, LUA_REGISTRYINDEX, &bind_registry_key);
}

// Pushes the state table of a type, or nil when the type was never declared here.
static bool bind_push_type_state(lua_State* L, const bind_type* type) {
    return lua_rawgetp(L, LUA_REGISTRYINDEX, type) == LUA_TTABLE;
}

// A record value whose engine record was freed (bind_forget_record): it stands for no record, as nil does.
static bool bind_forgotten_record(lua_State* L, int idx) {
    if (lua_type(L, idx) != LUA_TUSERDATA || !lua_getmetatable(L, idx)) return false;
    bool forgotten = false;
    if (lua_rawgeti(L, -1, TS_META) == LUA_TLIGHTUSERDATA) {
        auto* t = static_cast<bind_type*>(lua_touserdata(L, -1));
        if (bind_push_type_state(L, t)) {
            lua_rawgeti(L, -1, TS_META);
            forgotten =
                lua_rawequal(L, -1, -4) && !static_cast<bind_record_value*>(lua_touserdata(L, idx))->address;
            lua_pop(L, 1);
        }
        lua_pop(L, 1);
    }
    lua_pop(L, 2);
    return forgotten;
}

// True when the table at meta is the metatable the type's declaration made in this interpreter.
static bool bind_is_type_meta(lua_State* L, const bind_type* t, int meta) {
    meta = lua_absindex(L, meta);
    if (lua_topointer(L, meta) == t->meta) return true;
    bool same = false;
    if (bind_push_type_state(L, t)) {
        lua_rawgeti(L, -1, TS_META);
        same = lua_rawequal(L, -1, meta);
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
    return same;
}

void* bind_record_address(lua_State* L, int idx, const bind_type** type) {
    idx = lua_absindex(L, idx);
    if (lua_type(L, idx) != LUA_TUSERDATA || !lua_getmetatable(L, idx)) return nullptr;
    void* result = nullptr;
    if (lua_rawgeti(L, -1, TS_META) == LUA_TLIGHTUSERDATA) {
        auto* t = static_cast<const bind_type*>(lua_touserdata(L, -1));
        if (bind_is_type_meta(L, t, -2)) {
            auto* rec = static_cast<bind_record_value*>(lua_touserdata(L, idx));
            result = rec->address;
            if (type) *type = rec->type;
        }
    }
    lua_pop(L, 2);
    return result;
}

void* bind_to_record_by_lookup(lua_State* L, int idx, const bind_type* type) {
    const bind_type* t = nullptr;
    void* p = bind_record_address(L, idx, &t);
    return (p && t == type) ? p : nullptr;
}

const char* bind_to_text(lua_State* L, int idx) {
    idx = lua_absindex(L, idx);
    if (lua_type(L, idx) == LUA_TNUMBER && !lua_isinteger(L, idx)) {
        lua_Number d = lua_tonumber(L, idx);
        if (std::isfinite(d) && std::trunc(d) == d && std::fabs(d) < 9.0e15) {
            lua_pushinteger(L, static_cast<lua_Integer>(d));
            lua_replace(L, idx);
        }
    }
    return lua_tostring(L, idx);
}

void* bind_to_opaque(lua_State* L, int idx) {
    switch (lua_type(L, idx)) {
    case LUA_TLIGHTUSERDATA:
        return lua_touserdata(L, idx);
    case LUA_TUSERDATA: {
        void* p = bind_record_address(L, idx, nullptr);
        return p ? p : lua_touserdata(L, idx);
    }
    default:
        return nullptr;
    }
}

const char* bind_type_name(lua_State* L, int idx) {
    int t = lua_type(L, idx);
    if (t == LUA_TNONE) return "[no object]";
    if (t == LUA_TLIGHTUSERDATA) return "userdata";
    if (t == LUA_TUSERDATA) {
        const bind_type* type = nullptr;
        if (!bind_record_address(L, idx, &type)) return "userdata";
        return type->name ? type->name : "[undefined]";
    }
    return lua_typename(L, t);
}

static const char* bind_expected_record(const bind_type* type) {
    return type->name ? type->name : "[undefined]";
}

// ---------------------------------------------------------------------------------------------
// Errors and type tests.

void bind_error(lua_State* L, const char* message, const bind_failure* fail) {
    {
        std::string text;
        bool f = std::strncmp(message, "#f", 2) == 0, v = std::strncmp(message, "#v", 2) == 0;
        if ((f || v) && fail) {
            text = message + 2;
            if (f)
                text += "\n     argument #" + std::to_string(fail->pos) + " is '";
            else
                text += "\n     value is '";
            text += fail->provided;
            text += "'; '";
            text += fail->expected;
            text += "' expected.\n";
        } else {
            text = message;
        }
        lua_pushlstring(L, text.data(), text.size());
    }
    lua_error(L);
    std::abort(); // lua_error does not return
}

void bind_function_error(lua_State* L, const char* name, const bind_failure& fail) {
    std::string msg = std::string("#ferror in function '") + name + "'.";
    lua_pushstring(L, msg.c_str()); // keeps the text alive while the error is raised
    bind_error(L, lua_tostring(L, -1), &fail);
}

void bind_method_self_error(lua_State* L, const char* name) {
    std::string msg = std::string("invalid 'self' in function '") + name + "'";
    lua_pushstring(L, msg.c_str());
    bind_error(L, lua_tostring(L, -1));
}

void bind_method_missing_error(lua_State* L, const char* name) {
    std::string msg = std::string("no operation held for '") + name + "'";
    lua_pushstring(L, msg.c_str());
    bind_error(L, lua_tostring(L, -1));
}

static bool bind_fail(lua_State* L, int pos, const char* expected, bind_failure* fail) {
    if (fail) *fail = bind_failure{pos, bind_type_name(L, pos), expected};
    return false;
}

bool bind_test_number(lua_State* L, int pos, bool optional, bind_failure* fail) {
    if (optional && lua_type(L, pos) == LUA_TNONE) return true;
    return bind_is_number(L, pos) || bind_fail(L, pos, "number", fail);
}

bool bind_test_text(lua_State* L, int pos, bool optional, bind_failure* fail) {
    int t = lua_type(L, pos);
    if (optional && t == LUA_TNONE) return true;
    return t == LUA_TNIL || t == LUA_TSTRING || t == LUA_TNUMBER || bind_fail(L, pos, "string", fail);
}

bool bind_test_record(lua_State* L, int pos, const bind_type* type, bool optional, bind_failure* fail) {
    int t = lua_type(L, pos);
    if ((optional && t == LUA_TNONE) || t == LUA_TNIL || bind_to_record(L, pos, type)) return true;
    if (bind_forgotten_record(L, pos)) return true;
    return bind_fail(L, pos, bind_expected_record(type), fail);
}

bool bind_test_userdata(lua_State* L, int pos, bool optional, bind_failure* fail) {
    int t = lua_type(L, pos);
    if ((optional && t == LUA_TNONE) || t == LUA_TNIL || t == LUA_TUSERDATA || t == LUA_TLIGHTUSERDATA)
        return true;
    return bind_fail(L, pos, "userdata", fail);
}

bool bind_test_noobj(lua_State* L, int pos, bind_failure* fail) {
    return pos > lua_gettop(L) || bind_fail(L, pos, "[no object]", fail);
}

// ---------------------------------------------------------------------------------------------
// Reading and writing storage.

static void bind_push_value(lua_State* L, const bind_slot* s, char* p) {
    if (s->shown) {
        lua_pushinteger(L, static_cast<s32>(s->shown(p)));
        return;
    }
    switch (s->kind) {
    case bind_kind::s8:
        lua_pushinteger(L, *reinterpret_cast<s8*>(p));
        break;
    case bind_kind::u8:
        lua_pushinteger(L, *reinterpret_cast<u8*>(p));
        break;
    case bind_kind::s16:
        lua_pushinteger(L, *reinterpret_cast<s16*>(p));
        break;
    case bind_kind::u16:
        lua_pushinteger(L, *reinterpret_cast<u16*>(p));
        break;
    case bind_kind::s32:
        lua_pushinteger(L, *reinterpret_cast<s32*>(p));
        break;
    case bind_kind::u32:
        lua_pushinteger(L, static_cast<s32>(*reinterpret_cast<u32*>(p)));
        break;
    case bind_kind::flag:
        lua_pushinteger(L, *reinterpret_cast<bool*>(p) ? 1 : 0);
        break;
    case bind_kind::text:
    case bind_kind::owned_text: {
        const char* t = *reinterpret_cast<char**>(p);
        if (t)
            lua_pushstring(L, t);
        else
            lua_pushnil(L);
        break;
    }
    case bind_kind::record:
        bind_push_record(L, p, s->rtype);
        break;
    case bind_kind::record_ptr:
        bind_push_record(L, *reinterpret_cast<void**>(p), s->rtype);
        break;
    case bind_kind::opaque: {
        void* v = *reinterpret_cast<void**>(p);
        if (v)
            lua_pushlightuserdata(L, v);
        else
            lua_pushnil(L);
        break;
    }
    }
}

// A text a script assigns is kept alive by an anchor for its storage place: the next assignment to the
// place replaces the anchor, so the old text is freed once no script value holds it. A record copied
// through the binding takes its texts' anchors along (bind_copy_anchors); a copy the engine makes of a
// record holding a script's text is the engine's to keep valid.
static void bind_set_anchor(lua_State* L, void* place, int value_idx) {
    value_idx = lua_absindex(L, value_idx);
    bind_push_runtime(L);
    lua_rawgeti(L, -1, RT_ANCHORS);
    lua_pushlightuserdata(L, place);
    lua_pushvalue(L, value_idx);
    lua_rawset(L, -3);
    lua_pop(L, 2);
}

static const char* bind_anchor_text(lua_State* L, int idx, void* place) {
    idx = lua_absindex(L, idx);
    const char* text = lua_tostring(L, idx);
    bind_set_anchor(L, place, idx);
    return text;
}

static void bind_drop_anchor(lua_State* L, void* place) {
    lua_pushnil(L);
    bind_set_anchor(L, place, -1);
    lua_pop(L, 1);
}

static void bind_move_anchor(lua_State* L, char* to, const char* from) {
    bind_push_runtime(L);
    lua_rawgeti(L, -1, RT_ANCHORS);
    lua_rawgetp(L, -1, from);
    bind_set_anchor(L, to, -1);
    lua_pop(L, 3);
}

// The elements an inline array holds whatever a count says.
static s32 bind_inline_elements(const bind_slot* s) {
    return s->capacity ? s->capacity : s->bound;
}

// After a record of the type was copied from `from` to `to`, every text field (nested records and
// inline arrays included) at `to` is anchored by what anchored it at `from`.
static void bind_copy_anchors(lua_State* L, const bind_type* type, char* to, const char* from,
                              int depth = 0) {
    if (!type || to == from || depth > 8) return;
    if (!bind_push_type_state(L, type)) {
        lua_pop(L, 1);
        return;
    }
    lua_rawgeti(L, -1, TS_MEMBERS);
    lua_pushnil(L);
    while (lua_next(L, -2)) {
        const auto* s =
            lua_type(L, -1) == LUA_TUSERDATA ? static_cast<const bind_slot*>(lua_touserdata(L, -1)) : nullptr;
        bool nested = s && (s->kind == bind_kind::text || s->kind == bind_kind::record) && !s->via_pointer;
        s32 n = nested ? (s->array ? bind_inline_elements(s) : 1) : 0;
        for (s32 i = 0; i < n; i++) {
            size_t at = s->offset + size_t(i) * s->elem_size;
            if (s->kind == bind_kind::text)
                bind_move_anchor(L, to + at, from + at);
            else
                bind_copy_anchors(L, s->rtype, to + at, from + at, depth + 1);
        }
        lua_pop(L, 1);
    }
    lua_pop(L, 2);
}

static void bind_store_number(const bind_slot* s, char* p, s32 v) {
    switch (s->kind) {
    case bind_kind::s8:
        *reinterpret_cast<s8*>(p) = static_cast<s8>(v);
        break;
    case bind_kind::u8:
        *reinterpret_cast<u8*>(p) = static_cast<u8>(v);
        break;
    case bind_kind::s16:
        *reinterpret_cast<s16*>(p) = static_cast<s16>(v);
        break;
    case bind_kind::u16:
        *reinterpret_cast<u16*>(p) = static_cast<u16>(v);
        break;
    case bind_kind::s32:
        *reinterpret_cast<s32*>(p) = v;
        break;
    case bind_kind::u32:
        *reinterpret_cast<u32*>(p) = static_cast<u32>(v);
        break;
    case bind_kind::flag:
        *reinterpret_cast<bool*>(p) = (v & 0xFF) != 0;
        break;
    default:
        break;
    }
}

[[noreturn]] static void bind_assign_error(lua_State* L, int idx, const char* expected) {
    bind_failure fail{idx, bind_type_name(L, idx), expected};
    bind_error(L, "#vinvalid type in variable assignment.", &fail);
}

// The value an index field would hold after storing v, widened back, against the current count.
static bool bind_within_limit(const bind_slot* s, s32 v) {
    alignas(8) char stored[8] = {};
    bind_store_number(s, stored, v);
    s64 w = 0;
    switch (s->kind) {
    case bind_kind::s8: w = *reinterpret_cast<s8*>(stored); break;
    case bind_kind::u8: w = *reinterpret_cast<u8*>(stored); break;
    case bind_kind::s16: w = *reinterpret_cast<s16*>(stored); break;
    case bind_kind::u16: w = *reinterpret_cast<u16*>(stored); break;
    case bind_kind::u32: w = *reinterpret_cast<u32*>(stored); break;
    default: w = v; break;
    }
    return w >= s->min_value && w < s->limit();
}

// Stores the value at idx. Setters of fields and globals test it (`tested`); array element setters do
// not, but nothing that is not a record ever reaches record storage.
static bool bind_number_kind(bind_kind k) {
    switch (k) {
    case bind_kind::s8:
    case bind_kind::u8:
    case bind_kind::s16:
    case bind_kind::u16:
    case bind_kind::s32:
    case bind_kind::u32:
    case bind_kind::flag:
        return true;
    default:
        return false;
    }
}

static void bind_store_number_value(lua_State* L, int idx, const bind_slot* s, char* p, bool tested) {
    int whole = 0;
    const lua_Integer n = lua_tointegerx(L, idx, &whole); // the usual value, told at once
    if (!whole && tested && !bind_is_number(L, idx)) bind_assign_error(L, idx, "number");
    const s32 v = whole ? bind_wrap_integer(n) : bind_to_s32(L, idx);
    if (v < s->min_value || v > s->max_value) bind_assign_error(L, idx, "number");
    if (s->limit && !bind_within_limit(s, v)) bind_assign_error(L, idx, "number");
    bind_store_number(s, p, v);
    if (s->stored) s->stored(p);
}

static void bind_store_value(lua_State* L, int idx, const bind_slot* s, char* p, bool tested) {
    if (bind_number_kind(s->kind)) {
        bind_store_number_value(L, idx, s, p, tested);
        return;
    }
    int t = lua_type(L, idx);
    switch (s->kind) {
    case bind_kind::text:
        if (tested && !bind_test_text(L, idx, false, nullptr)) bind_assign_error(L, idx, "string");
        if (s->accept && !s->accept(p, (t == LUA_TSTRING || t == LUA_TNUMBER) ? p : nullptr))
            bind_assign_error(L, idx, "string");
        if (t == LUA_TSTRING || t == LUA_TNUMBER) {
            *reinterpret_cast<const char**>(p) = bind_anchor_text(L, idx, p);
        } else {
            *reinterpret_cast<const char**>(p) = nullptr;
            bind_drop_anchor(L, p);
        }
        return;
    case bind_kind::owned_text: {
        if (tested && !bind_test_text(L, idx, false, nullptr)) bind_assign_error(L, idx, "string");
        const char* text = (t == LUA_TSTRING || t == LUA_TNUMBER) ? lua_tostring(L, idx) : nullptr;
        char*& held = *reinterpret_cast<char**>(p);
        char* old = held;
        held = string_dup(text);
        string_release(old);
        return;
    }
    case bind_kind::record: {
        void* src = bind_to_record(L, idx, s->rtype);
        if (!src) bind_assign_error(L, idx, bind_expected_record(s->rtype));
        if (s->rtype->assign)
            s->rtype->assign(p, src);
        else
            std::memmove(p, src, s->rtype->size);
        bind_copy_anchors(L, s->rtype, p, static_cast<const char*>(src));
        return;
    }
    case bind_kind::record_ptr: {
        void* src = bind_to_record(L, idx, s->rtype);
        if (!src && t != LUA_TNIL) bind_assign_error(L, idx, bind_expected_record(s->rtype));
        if (s->accept && !s->accept(p, src)) bind_assign_error(L, idx, bind_expected_record(s->rtype));
        *reinterpret_cast<void**>(p) = src;
        return;
    }
    case bind_kind::opaque:
        if (tested && !bind_test_userdata(L, idx, false, nullptr)) bind_assign_error(L, idx, "userdata");
        *reinterpret_cast<void**>(p) = bind_to_opaque(L, idx);
        return;
    default:
        bind_store_number_value(L, idx, s, p, tested);
        return;
    }
}

static s64 bind_read_count(const bind_slot* s) {
    const void* c = s->count;
    switch (s->count_kind) {
    case bind_kind::s8:
        return *static_cast<const s8*>(c);
    case bind_kind::u8:
        return *static_cast<const u8*>(c);
    case bind_kind::s16:
        return *static_cast<const s16*>(c);
    case bind_kind::u16:
        return *static_cast<const u16*>(c);
    case bind_kind::u32:
        return *static_cast<const u32*>(c);
    default:
        return *static_cast<const s32*>(c);
    }
}

// The element an index names, after the index test and the bound test.
// The engine index an array index names, after the index test and the bound test.
static s64 bind_element_index(lua_State* L, const bind_slot* s, int idx) {
    int whole = 0;
    lua_Integer n = lua_tointegerx(L, idx, &whole); // the usual index, told at once
    if (!whole && !bind_is_number(L, idx)) bind_error(L, "invalid type in array indexing.");
    s32 v = whole ? bind_wrap_integer(n) : bind_to_s32(L, idx);
    s64 i = static_cast<s64>(v) - 1;
    s64 bound = s->count ? bind_read_count(s) : s->bound;
    if (s->capacity && bound > s->capacity) bound = s->capacity; // a count beyond its array
    if (i < 0 || i >= bound) bind_error(L, "array indexing out of range.");
    return i;
}

static char* bind_element_base(const bind_slot* s, char* storage) {
    return s->via_pointer ? *reinterpret_cast<char**>(storage) : storage;
}

// The element an index names, after the index test and the bound test.
static char* bind_element(lua_State* L, const bind_slot* s, char* storage, int idx) {
    s64 i = bind_element_index(L, s, idx);
    char* base = bind_element_base(s, storage);
    if (!base) bind_error(L, "array indexing out of range.");
    return base + i * s->elem_size;
}

// ---------------------------------------------------------------------------------------------
// Metamethods.

static const bind_slot* bind_slot_at(lua_State* L, int idx) {
    return lua_type(L, idx) == LUA_TUSERDATA ? static_cast<const bind_slot*>(lua_touserdata(L, idx))
                                             : nullptr;
}

// The record metamethods and the field accessors are closures over the type's state table (upvalue 1),
// its metatable (2), its field table (3) and the key ".self" (4), so a field read costs one comparison
// and one look-up, and reaching an array field makes no string.
enum : int { UV_STATE = 1, UV_META = 2, UV_MEMBERS = 3, UV_SELF_KEY = 4, UV_FIELD_NAME = 5 };

// The field the key at 2 names, or null.
static const bind_slot* bind_member(lua_State* L) {
    lua_pushvalue(L, 2);
    if (lua_rawget(L, lua_upvalueindex(UV_MEMBERS)) != LUA_TUSERDATA) return nullptr;
    return static_cast<const bind_slot*>(lua_touserdata(L, -1));
}

// The record the metamethod was called on, which must be of the closure's type. Its metatable stays on
// the stack, since a metamethod's results are taken from the top. In the interpreter that declared the
// type last, the metatable is told by the identity the type holds (`owner`, the type of the field the
// key names, when it names one), else by comparison with the closure's own.
static void* bind_self(lua_State* L, const bind_type* owner) {
    void* addr = nullptr;
    if (lua_type(L, 1) == LUA_TUSERDATA && lua_getmetatable(L, 1) &&
        ((owner && owner->meta && lua_topointer(L, -1) == owner->meta) ||
         lua_rawequal(L, -1, lua_upvalueindex(UV_META))))
        addr = static_cast<bind_record_value*>(lua_touserdata(L, 1))->address;
    if (!addr) bind_error(L, "invalid 'self'");
    return addr;
}

// Pushes the script-side value stored on this record under the key at idx; false when there is none.
static bool bind_push_peer(lua_State* L, int key) {
    if (lua_getiuservalue(L, 1, 1) == LUA_TTABLE) {
        lua_pushvalue(L, key);
        if (lua_rawget(L, -2) != LUA_TNIL) {
            lua_remove(L, -2);
            return true;
        }
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
    return false;
}

static int bind_record_index(lua_State* L) {
    const bind_slot* s = bind_member(L);
    char* rec = static_cast<char*>(bind_self(L, s ? s->owner : nullptr));
    const int ts = lua_upvalueindex(UV_STATE);
    if (s) {
        if (!s->array) {
            bind_push_value(L, s, rec + s->offset);
            return 1;
        }
        if (bind_push_peer(L, 2)) return 1; // an assignment to the array's name hides the array
        lua_getiuservalue(L, -2, 1);        // the field's proxy, below the metatable
        lua_pushvalue(L, lua_upvalueindex(UV_SELF_KEY));
        lua_pushvalue(L, 1);
        lua_rawset(L, -3);
        return 1;
    }
    if (bind_push_peer(L, 2)) return 1;
    if (lua_rawgeti(L, ts, TS_TABLE) != LUA_TTABLE) return 0;
    lua_pushvalue(L, 2);
    lua_rawget(L, -2);
    return 1;
}

static int bind_record_newindex(lua_State* L) {
    const bind_slot* s = bind_member(L);
    char* rec = static_cast<char*>(bind_self(L, s ? s->owner : nullptr));
    const int ts = lua_upvalueindex(UV_STATE);
    if (s && !s->array) {
        if (s->read_only) bind_error(L, "value of const field cannot be changed");
        bind_store_value(L, 3, s, rec + s->offset, true);
        return 0;
    }
    if (lua_getiuservalue(L, 1, 1) != LUA_TTABLE) {
        lua_pop(L, 1);
        lua_newtable(L);
        lua_pushvalue(L, -1);
        lua_setiuservalue(L, 1, 1);
        lua_rawgeti(L, ts, TS_PEERS); // kept per address, so the values outlive this userdata
        lua_pushvalue(L, -2);
        lua_rawsetp(L, -2, rec);
        lua_pop(L, 1);
    }
    lua_pushvalue(L, 2);
    lua_pushvalue(L, 3);
    lua_rawset(L, -3);
    return 0;
}

[[noreturn]] static void bind_array_self_error(lua_State* L, const bind_slot* s) {
    lua_pushfstring(L, "invalid 'self' in accessing array '%s'", s->name);
    bind_error(L, lua_tostring(L, -1));
}

// Array proxies and global arrays are closures over the slot (upvalue 1), the element type's record
// cache (2) and the key ".self" (3). A field's proxy reaches the record stored under ".self", which a
// script can rawset to anything: only a record of the field's own type has the array at that offset. A
// global array reaches the global's own storage.
enum : int { PV_SLOT = 1, PV_CACHE = 2, PV_SELF_KEY = 3 };

static char* bind_array_storage(lua_State* L, const bind_slot* s) {
    if (s->address) return static_cast<char*>(s->address);
    if (lua_type(L, 1) != LUA_TTABLE) bind_array_self_error(L, s);
    lua_pushvalue(L, lua_upvalueindex(PV_SELF_KEY));
    lua_rawget(L, 1);
    char* rec = static_cast<char*>(bind_to_record(L, -1, s->owner));
    lua_pop(L, 1);
    if (!rec) bind_array_self_error(L, s);
    return rec + s->offset;
}

// An element of an array of records a script has read before is found in the record cache at once.
static int bind_array_index(lua_State* L) {
    auto* s = static_cast<const bind_slot*>(lua_touserdata(L, lua_upvalueindex(PV_SLOT)));
    char* storage = bind_array_storage(L, s);
    // An array behind a null pointer (a town without stores) has no elements to give: each reads nil.
    s64 i = bind_element_index(L, s, 2);
    char* base = bind_element_base(s, storage);
    if (!base) {
        lua_pushnil(L);
        return 1;
    }
    char* element = base + i * s->elem_size;
    if (s->kind == bind_kind::record && lua_rawgetp(L, lua_upvalueindex(PV_CACHE), element) == LUA_TUSERDATA)
        return 1;
    bind_push_value(L, s, element);
    return 1;
}

static int bind_array_newindex(lua_State* L) {
    auto* s = static_cast<const bind_slot*>(lua_touserdata(L, lua_upvalueindex(PV_SLOT)));
    bind_store_value(L, 3, s, bind_element(L, s, bind_array_storage(L, s), 2), false);
    return 0;
}

// Pushes a new proxy table for the slot userdata at idx.
static void bind_push_new_proxy(lua_State* L, int slot_idx) {
    slot_idx = lua_absindex(L, slot_idx);
    const auto* s = static_cast<const bind_slot*>(lua_touserdata(L, slot_idx));
    lua_newtable(L);
    lua_createtable(L, 0, 2);
    lua_pushvalue(L, slot_idx);
    if (s->kind == bind_kind::record && bind_push_type_state(L, s->rtype)) {
        lua_rawgeti(L, -1, TS_CACHE);
        lua_remove(L, -2);
    } else {
        if (s->kind == bind_kind::record) lua_pop(L, 1);
        lua_newtable(L); // no type yet: an empty cache, so every read takes the usual way
    }
    lua_pushstring(L, BIND_SELF_KEY);
    lua_pushvalue(L, -3);
    lua_pushvalue(L, -3);
    lua_pushvalue(L, -3);
    lua_pushcclosure(L, bind_array_index, 3);
    lua_setfield(L, -5, "__index");
    lua_pushcclosure(L, bind_array_newindex, 3);
    lua_setfield(L, -2, "__newindex");
    lua_setmetatable(L, -2);
}

// Global variables through the globals table's metatable; upvalue 1 is the runtime's globals table.
// A record global is read far more often than it is re-pointed: its slot (at -1) holds the record value
// it gave last, which stands while it still reaches the record the global names. It is the value the
// record cache holds for that address, since the slot keeps it alive and only a forgotten record loses
// its address.
static void bind_push_global_record(lua_State* L, const bind_slot* s) {
    char* storage = static_cast<char*>(s->address);
    const void* address = s->kind == bind_kind::record ? storage : *reinterpret_cast<void**>(storage);
    if (!address) {
        lua_pushnil(L);
        return;
    }
    if (lua_getiuservalue(L, -1, 1) == LUA_TUSERDATA &&
        static_cast<const bind_record_value*>(lua_touserdata(L, -1))->address == address)
        return;
    lua_pop(L, 1);
    bind_push_record(L, address, s->rtype);
    lua_pushvalue(L, -1);
    lua_setiuservalue(L, -3, 1);
}

static int bind_globals_index(lua_State* L) {
    lua_pushvalue(L, 2);
    lua_rawget(L, lua_upvalueindex(1));
    const bind_slot* s = bind_slot_at(L, -1);
    if (!s) return 0;
    if (s->kind == bind_kind::record || s->kind == bind_kind::record_ptr)
        bind_push_global_record(L, s);
    else
        bind_push_value(L, s, static_cast<char*>(s->address));
    return 1;
}

static int bind_globals_newindex(lua_State* L) {
    lua_pushvalue(L, 2);
    lua_rawget(L, lua_upvalueindex(1));
    if (const bind_slot* s = bind_slot_at(L, -1)) {
        if (s->read_only) bind_error(L, "value of const variable cannot be changed");
        bind_store_value(L, 3, s, static_cast<char*>(s->address), true);
        return 0;
    }
    lua_settop(L, 3);
    lua_rawset(L, 1);
    return 0;
}

// ---------------------------------------------------------------------------------------------
// The runtime's own table for scripts: tolua.type, tolua.cast and tolua.takeownership.

static int bind_tolua_type(lua_State* L) {
    lua_pushstring(L, bind_type_name(L, 1));
    return 1;
}

// The same address as another declared record type, no larger than the record it is: a larger type,
// or a plain pointer whose block has no known size, would reach past the engine's storage. Nil for
// those and for anything but a record.
static int bind_tolua_cast(lua_State* L) {
    const bind_type* from = nullptr;
    void* p = bind_record_address(L, 1, &from);
    bind_type* type = nullptr;
    if (p && lua_type(L, 2) == LUA_TSTRING) {
        bind_push_runtime(L);
        lua_rawgeti(L, -1, RT_TYPES);
        lua_pushvalue(L, 2);
        lua_rawget(L, -2);
        type = static_cast<bind_type*>(lua_touserdata(L, -1));
        lua_pop(L, 3);
    }
    if (type && type->size <= from->size)
        bind_push_record(L, p, type);
    else
        lua_pushnil(L);
    return 1;
}

// Engine records are never the interpreter's to free: taking ownership changes nothing.
static int bind_tolua_takeownership(lua_State*) {
    return 0;
}

// tolua.using(t): every name of the table becomes a global of that name, set as a script assignment
// would set it.
static int bind_tolua_using(lua_State* L) {
    luaL_checktype(L, 1, LUA_TTABLE);
    lua_settop(L, 1);
    lua_pushglobaltable(L);
    lua_pushnil(L);
    while (lua_next(L, 1)) {
        if (lua_type(L, -2) == LUA_TSTRING) {
            lua_pushvalue(L, -2);
            lua_pushvalue(L, -2);
            lua_settable(L, 2);
        }
        lua_pop(L, 1);
    }
    return 0;
}

// tolua.foreach(t, f): f(key, value) for each entry of t, stopping at the first result that is not nil,
// which is returned.
static int bind_tolua_foreach(lua_State* L) {
    luaL_checktype(L, 1, LUA_TTABLE);
    luaL_checktype(L, 2, LUA_TFUNCTION);
    lua_pushnil(L);
    while (lua_next(L, 1)) {
        lua_pushvalue(L, 2);
        lua_pushvalue(L, -3);
        lua_pushvalue(L, -3);
        lua_call(L, 2, 1);
        if (!lua_isnil(L, -1)) return 1;
        lua_pop(L, 2);
    }
    return 0;
}

// tolua.class(t, base): a script class whose missing names are looked up in the base; returns t.
static int bind_tolua_class(lua_State* L) {
    luaL_checktype(L, 1, LUA_TTABLE);
    lua_settop(L, 2);
    lua_createtable(L, 0, 1);
    lua_pushvalue(L, 2);
    lua_setfield(L, -2, "__index");
    lua_setmetatable(L, 1);
    lua_settop(L, 1);
    return 1;
}

// tolua.instance(t, class): t becomes an instance of the class (its missing names are the class's).
static int bind_tolua_instance(lua_State* L) {
    luaL_checktype(L, 1, LUA_TTABLE);
    luaL_checktype(L, 2, LUA_TTABLE);
    lua_createtable(L, 0, 1);
    lua_pushvalue(L, 2);
    lua_setfield(L, -2, "__index");
    lua_setmetatable(L, 1);
    lua_settop(L, 1);
    return 1;
}

// tolua.base(class): the class a script class or instance looks its missing names up in; nil for a
// table without one, and for the engine's type tables (the one declared base names no registered type).
static int bind_tolua_base(lua_State* L) {
    if (lua_type(L, 1) != LUA_TTABLE || !lua_getmetatable(L, 1)) {
        lua_pushnil(L);
        return 1;
    }
    lua_getfield(L, -1, "__index");
    if (!lua_istable(L, -1)) lua_pushnil(L);
    return 1;
}

static void bind_open_tolua(lua_State* L) {
    static const luaL_Reg functions[] = {
        {"using", bind_tolua_using},       {"type", bind_tolua_type},
        {"foreach", bind_tolua_foreach},   {"class", bind_tolua_class},
        {"instance", bind_tolua_instance}, {"base", bind_tolua_base},
        {"cast", bind_tolua_cast},         {"takeownership", bind_tolua_takeownership},
    };
    lua_createtable(L, 0, 8);
    for (const luaL_Reg& f : functions) {
        lua_pushcfunction(L, f.func);
        lua_setfield(L, -2, f.name);
    }
    lua_setglobal(L, "tolua");
}

// ---------------------------------------------------------------------------------------------
// Registration.

// Pushes fn as a closure over the state table at ts, its metatable, its field table and the key
// ".self", then the `extra` values on the top of the stack (which it takes).
static void bind_push_record_closure(lua_State* L, int ts, lua_CFunction fn, int extra) {
    ts = lua_absindex(L, ts);
    lua_pushvalue(L, ts);
    lua_rawgeti(L, ts, TS_META);
    lua_rawgeti(L, ts, TS_MEMBERS);
    lua_pushstring(L, BIND_SELF_KEY);
    for (int i = 0; i < extra; i++)
        lua_rotate(L, -4 - extra, -1); // each extra value moves above the four
    lua_pushcclosure(L, fn, 4 + extra);
}

// When the interpreter closes, the metatable identities its declarations left in the types go: a table
// of a later interpreter may come to live at the same address.
static int bind_close_runtime(lua_State* L) {
    lua_rawgeti(L, 1, RT_TYPES);
    lua_pushnil(L);
    while (lua_next(L, -2)) {
        if (auto* type = static_cast<bind_type*>(lua_touserdata(L, -1))) {
            if (bind_push_type_state(L, type)) {
                lua_rawgeti(L, -1, TS_META);
                if (lua_topointer(L, -1) == type->meta) type->meta = nullptr;
                lua_pop(L, 1);
            }
            lua_pop(L, 1);
        }
        lua_pop(L, 1);
    }
    return 0;
}

void bind_open(lua_State* L) {
    if (lua_rawgetp(L, LUA_REGISTRYINDEX, &bind_registry_key) == LUA_TTABLE) {
        lua_pop(L, 1);
        return;
    }
    lua_pop(L, 1);
    lua_createtable(L, RT_TYPES, 0);
    for (int i = RT_ANCHORS; i <= RT_TYPES; i++) {
        lua_newtable(L);
        lua_rawseti(L, -2, i);
    }
    lua_createtable(L, 0, 1);
    lua_pushcfunction(L, bind_close_runtime);
    lua_setfield(L, -2, "__gc");
    lua_setmetatable(L, -2);
    lua_pushvalue(L, -1);
    lua_rawsetp(L, LUA_REGISTRYINDEX, &bind_registry_key);

    lua_pushglobaltable(L);
    lua_createtable(L, 0, 2);
    lua_rawgeti(L, -3, RT_GLOBALS);
    lua_pushcclosure(L, bind_globals_index, 1);
    lua_setfield(L, -2, "__index");
    lua_rawgeti(L, -3, RT_GLOBALS);
    lua_pushcclosure(L, bind_globals_newindex, 1);
    lua_setfield(L, -2, "__newindex");
    lua_setmetatable(L, -2);
    lua_pop(L, 2);
    bind_open_tolua(L);
}

void bind_declare(lua_State* L, bind_type* type, const char* name) {
    bind_open(L);
    if (!type->name) type->name = name;
    if (bind_push_type_state(L, type)) {
        lua_pop(L, 1);
        return;
    }
    lua_pop(L, 1);
    lua_createtable(L, TS_TABLE, 0);
    const int ts = lua_gettop(L);
    for (int i : {TS_PEERS, TS_MEMBERS}) {
        lua_newtable(L);
        lua_rawseti(L, ts, i);
    }
    lua_createtable(L, 1, 4); // the metatable
    lua_pushlightuserdata(L, type);
    lua_rawseti(L, -2, TS_META);
    lua_pushvalue(L, -1);
    lua_rawseti(L, ts, TS_META);
    lua_pushstring(L, bind_expected_record(type));
    lua_setfield(L, -2, "__name");
    bind_push_record_closure(L, ts, bind_record_index, 0);
    lua_setfield(L, -2, "__index");
    bind_push_record_closure(L, ts, bind_record_newindex, 0);
    lua_setfield(L, -2, "__newindex");
    type->meta = lua_topointer(L, -1);
    lua_pop(L, 1);
    lua_newtable(L); // the cache: records interned per address, collected when no script holds them
    lua_createtable(L, 0, 1);
    lua_pushliteral(L, "v");
    lua_setfield(L, -2, "__mode");
    lua_setmetatable(L, -2);
    lua_rawseti(L, ts, TS_CACHE);
    lua_rawsetp(L, LUA_REGISTRYINDEX, type);
    bind_push_runtime(L);
    lua_rawgeti(L, -1, RT_TYPES);
    lua_pushlightuserdata(L, type);
    lua_setfield(L, -2, bind_expected_record(type));
    lua_pop(L, 2);
}

static void bind_push_declared_state(lua_State* L, const bind_type* type) {
    if (!bind_push_type_state(L, type)) {
        lua_pop(L, 1);
        bind_declare(L, const_cast<bind_type*>(type), nullptr);
        bind_push_type_state(L, type);
    }
}

void bind_class(lua_State* L, bind_type* type, const char* name) {
    bind_declare(L, type, name);
    bind_push_type_state(L, type);
    if (lua_rawgeti(L, -1, TS_TABLE) != LUA_TTABLE) {
        lua_pop(L, 1);
        lua_newtable(L);
        lua_pushvalue(L, -1);
        lua_rawseti(L, -3, TS_TABLE);
    }
    lua_pushglobaltable(L);
    lua_pushstring(L, name);
    lua_pushvalue(L, -3);
    lua_rawset(L, -3);
    lua_pop(L, 3);
}

static void bind_push_slot(lua_State* L, const bind_slot& slot) {
    auto* s = static_cast<bind_slot*>(lua_newuserdatauv(L, sizeof(bind_slot), 1));
    *s = slot;
}

// The type table's accessors: the record metamethods' upvalues, then the field's name. A getter is
// called with the record, a setter with the record and the value.
static int bind_field_getter(lua_State* L) {
    lua_settop(L, 1);
    lua_pushvalue(L, lua_upvalueindex(UV_FIELD_NAME));
    return bind_record_index(L);
}

static int bind_field_setter(lua_State* L) {
    lua_settop(L, 2);
    lua_pushvalue(L, lua_upvalueindex(UV_FIELD_NAME));
    lua_insert(L, 2);
    return bind_record_newindex(L);
}

// Pushes the type table of the state table at ts, making it when the type has none yet.
static void bind_push_type_table(lua_State* L, int ts) {
    ts = lua_absindex(L, ts);
    if (lua_rawgeti(L, ts, TS_TABLE) == LUA_TTABLE) return;
    lua_pop(L, 1);
    lua_newtable(L);
    lua_pushvalue(L, -1);
    lua_rawseti(L, ts, TS_TABLE);
}

// Puts the accessor in the type table's ".get" or ".set" table under the field's name.
static void bind_add_accessor(lua_State* L, int ts, const char* table, const char* name, lua_CFunction fn) {
    ts = lua_absindex(L, ts);
    bind_push_type_table(L, ts);
    if (lua_getfield(L, -1, table) != LUA_TTABLE) {
        lua_pop(L, 1);
        lua_newtable(L);
        lua_pushvalue(L, -1);
        lua_setfield(L, -3, table);
    }
    lua_pushstring(L, name);
    bind_push_record_closure(L, ts, fn, 1);
    lua_setfield(L, -2, name);
    lua_pop(L, 2);
}

void bind_field(lua_State* L, const bind_type* owner, const bind_slot& field) {
    bind_slot slot = field;
    slot.owner = owner;
    bind_push_declared_state(L, owner);
    bind_add_accessor(L, -1, ".get", slot.name, bind_field_getter);
    if (!slot.array) bind_add_accessor(L, -1, ".set", slot.name, bind_field_setter);
    bind_push_slot(L, slot);
    if (slot.array) { // the proxy all records of the type share, held by the field's slot
        bind_push_new_proxy(L, -1);
        lua_setiuservalue(L, -2, 1);
    }
    lua_rawgeti(L, -2, TS_MEMBERS);
    lua_pushstring(L, slot.name);
    lua_pushvalue(L, -3);
    lua_rawset(L, -3);
    lua_pop(L, 3);
}

void bind_global(lua_State* L, const bind_slot& slot) {
    bind_open(L);
    bind_push_runtime(L);
    lua_rawgeti(L, -1, RT_GLOBALS);
    lua_pushglobaltable(L);
    bind_push_slot(L, slot);
    lua_pushstring(L, slot.name);
    if (slot.array) { // a plain global table; only its elements go through the engine
        lua_pushnil(L);
        lua_rawset(L, -5);
        lua_pushstring(L, slot.name);
        bind_push_new_proxy(L, -2);
        lua_rawset(L, -4);
    } else { // no raw global of that name may hide the variable
        lua_pushvalue(L, -2);
        lua_rawset(L, -5);
        lua_pushstring(L, slot.name);
        lua_pushnil(L);
        lua_rawset(L, -4);
    }
    lua_pop(L, 4);
}

void bind_constant(lua_State* L, const char* name, s32 value) {
    lua_pushglobaltable(L);
    lua_pushstring(L, name);
    lua_pushinteger(L, value);
    lua_rawset(L, -3);
    lua_pop(L, 1);
}

static void bind_push_closure(lua_State* L, lua_CFunction fn, const void* info, size_t info_size,
                              int prev_idx) {
    prev_idx = lua_absindex(L, prev_idx);
    void* copy = lua_newuserdatauv(L, info_size, 0);
    std::memcpy(copy, info, info_size);
    lua_pushvalue(L, prev_idx);
    lua_pushcclosure(L, fn, 2);
}

void bind_function_raw(lua_State* L, const char* name, lua_CFunction fn, const void* info, size_t info_size) {
    bind_open(L);
    bind_push_runtime(L);
    lua_rawgeti(L, -1, RT_FUNCTIONS);
    lua_getfield(L, -1, name); // the earlier wrapper, or nil
    bind_push_closure(L, fn, info, info_size, -1);
    lua_pushvalue(L, -1);
    lua_setfield(L, -4, name);
    lua_pushglobaltable(L);
    lua_pushstring(L, name);
    lua_pushvalue(L, -3);
    lua_rawset(L, -3);
    lua_pop(L, 5);
}

void bind_method_raw(lua_State* L, const bind_type* owner, const char* name, lua_CFunction fn,
                     const void* info, size_t info_size) {
    bind_push_declared_state(L, owner);
    if (lua_rawgeti(L, -1, TS_TABLE) != LUA_TTABLE) {
        lua_pop(L, 1);
        bind_class(L, const_cast<bind_type*>(owner), bind_expected_record(owner));
        lua_rawgeti(L, -1, TS_TABLE);
    }
    lua_pushnil(L);
    bind_push_closure(L, fn, info, info_size, -1);
    lua_remove(L, -2);
    lua_setfield(L, -2, name);
    lua_pop(L, 2);
}

// The parameter's value test, when it has one and the argument is given; else null.
static const bind_arg_check* bind_check_of(const bind_fn_info* info, int index, int pos, int top) {
    if (index >= BIND_MAX_CHECKS || pos > top) return nullptr;
    const bind_arg_check& c = info->checks[index];
    return c.accept ? &c : nullptr;
}

bool bind_check_failed(lua_State* L, const bind_arg_check& c, int pos, bind_failure* fail) {
    *fail = bind_failure{pos, bind_type_name(L, pos), c.expected};
    return false;
}

bool bind_run_check_given(lua_State* L, const bind_fn_info* info, int index, int pos, int top,
                          bind_failure* fail) {
    const bind_arg_check* c = bind_check_of(info, index, pos, top);
    return !c || c->accept(L, pos) || bind_check_failed(L, *c, pos, fail);
}

bool bind_run_check(lua_State* L, const bind_fn_info* info, int index, int pos, bind_failure* fail) {
    return bind_run_check_given(L, info, index, pos, lua_gettop(L), fail);
}

bool bind_try_fallback(lua_State* L, int* results) {
    if (lua_type(L, lua_upvalueindex(2)) != LUA_TFUNCTION) return false;
    int n = lua_gettop(L);
    lua_pushvalue(L, lua_upvalueindex(2));
    lua_insert(L, 1);
    lua_call(L, n, LUA_MULTRET);
    *results = lua_gettop(L);
    return true;
}

// ---------------------------------------------------------------------------------------------
// Record values.

void bind_forget_record(lua_State* L, const void* address, const bind_type* type) {
    if (!address || !bind_push_type_state(L, type)) {
        lua_pop(L, 1);
        return;
    }
    lua_rawgeti(L, -1, TS_CACHE);
    if (lua_rawgetp(L, -1, address) == LUA_TUSERDATA) {
        static_cast<bind_record_value*>(lua_touserdata(L, -1))->address = nullptr;
        lua_pushnil(L);
        lua_setiuservalue(L, -2, 1);
    }
    lua_pop(L, 1);
    lua_pushnil(L);
    lua_rawsetp(L, -2, address);
    lua_pop(L, 1);
    lua_rawgeti(L, -1, TS_PEERS);
    lua_pushnil(L);
    lua_rawsetp(L, -2, address);
    lua_pop(L, 2);
}

void bind_push_record(lua_State* L, const void* address, const bind_type* type) {
    if (!address) {
        lua_pushnil(L);
        return;
    }
    lua_checkstack(L, 6);
    bind_push_declared_state(L, type);
    const int ts = lua_gettop(L);
    lua_rawgeti(L, ts, TS_CACHE);
    if (lua_rawgetp(L, -1, address) == LUA_TUSERDATA) {
        lua_replace(L, ts);
        lua_settop(L, ts);
        return;
    }
    lua_pop(L, 1);
    auto* rec = static_cast<bind_record_value*>(lua_newuserdatauv(L, sizeof(bind_record_value), 1));
    rec->address = const_cast<void*>(address);
    rec->type = const_cast<bind_type*>(type);
    lua_rawgeti(L, ts, TS_META);
    lua_setmetatable(L, -2);
    lua_rawgeti(L, ts, TS_PEERS);
    if (lua_rawgetp(L, -1, address) == LUA_TTABLE)
        lua_setiuservalue(L, -3, 1);
    else
        lua_pop(L, 1);
    lua_pop(L, 1);
    lua_pushvalue(L, -1);
    lua_rawsetp(L, -3, address);
    lua_replace(L, ts);
    lua_settop(L, ts);
}
