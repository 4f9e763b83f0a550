// Running script text and calling script functions by name with typed arguments and results.
#include <cstring>
#include <string>

#include "foundation/check.h"
#include "foundation/colors.h"
#include "foundation/messages.h"
#include "foundation/script_host.h"
#include "monsters/monster_type.h"
#include "objects/object_type.h"
#include "script/binding.h"

// Texts read from the interpreter die with their stack slot: callers get copies, kept in a ring.
static constexpr size_t SCRIPT_KEPT_TEXTS = 64;

// The pointer belongs to a ring slot that the 64th later call overwrites, so a caller that needs
// the text for longer copies it. The length is kept in the slot, but readers of the plain pointer
// stop at the first zero byte.
const char* script_keep_text(const char* text, size_t len) {
    static std::string kept[SCRIPT_KEPT_TEXTS];
    static size_t next = 0;
    std::string& slot = kept[next];
    next = (next + 1) % SCRIPT_KEPT_TEXTS;
    slot.assign(text, len);
    return slot.c_str();
}

// Null for other letters; script_to_record turns that into a null record.
static const bind_type* script_letter_type(char letter) {
    if (letter == 'M') return bind_type_of<monster_type>();
    if (letter == 'O') return bind_type_of<object_type>();
    return nullptr;
}

// The record pointer an M or O argument carries; NULL (of any kind) pushes nil.
static const void* script_record_arg(char letter, const typed_arg* a) {
    // Tested before the asserts: a missing argument cannot be asked for its type, and a null text
    // counts as a null record.
    if (!a || (a->kind == arg_kind::text && !a->s)) return nullptr;
    if (letter == 'M')
        VYRE_ASSERT(a->is_ptr_to<monster_type>());
    else
        VYRE_ASSERT(a->is_ptr_to<object_type>());
    return a->p;
}

// M, O, d, l and s each take one value from the list; n and unknown letters take none, so the
// letters after them still meet their own values.
bool script_push_arg(lua_State* L, char letter, arg_list& values) {
    switch (letter) {
    case 'M':
    case 'O':
        bind_push_record(L, script_record_arg(letter, values.next()), script_letter_type(letter));
        return true;
    case 'd':
    case 'l':
        // Keeps the low 32 bits and reads them as signed: 4294967295 is pushed as -1.
        lua_pushinteger(L, static_cast<s32>(static_cast<u32>(static_cast<u64>(values.next_int()))));
        return true;
    case 's': {
        const char* s = values.next_text();
        if (s)
            lua_pushstring(L, s);
        else
            lua_pushnil(L);
        return true;
    }
    case 'n':
        lua_pushnil(L);
        return true;
    default:
        return false;
    }
}

// The count can be smaller than the length of the format, because unknown letters push nothing.
// The caller passes this count on to the protected call, or the function would be looked for in
// the wrong slot.
int script_push_args(lua_State* L, const char* format, arg_list& values) {
    int n = 0;
    // One slot for each letter is the most the loop can push.
    lua_checkstack(L, static_cast<int>(std::strlen(format)) + LUA_MINSTACK);
    for (const char* p = format; *p; p++)
        if (script_push_arg(L, *p, values)) n++;
    return n;
}

void* script_to_record(lua_State* L, int idx, char letter) {
    const bind_type* type = script_letter_type(letter);
    return type ? bind_to_record(L, idx, type) : nullptr;
}

const char* script_to_text(lua_State* L, int idx) {
    // Nil, tables, booleans and records have no text here and give null.
    if (lua_type(L, idx) != LUA_TSTRING && lua_type(L, idx) != LUA_TNUMBER) return nullptr;
    lua_pushvalue(L, idx); // converting a number in place would change the caller's slot
    size_t len = 0;
    const char* s = lua_tolstring(L, -1, &len);
    // Copied before the pop, which may let the collector free the interpreter's own string.
    const char* kept = script_keep_text(s, len);
    lua_pop(L, 1);
    return kept;
}

// The pointer's type must match the letter, or an assert fails. An unknown letter leaves the
// target untouched.
bool script_store_result(lua_State* L, int idx, char letter, const typed_arg& out) {
    switch (letter) {
    case 'M':
        VYRE_ASSERT(out.is_ptr_to<monster_type*>());
        *out.as_ptr<monster_type*>() = static_cast<monster_type*>(script_to_record(L, idx, letter));
        return true;
    case 'O':
        VYRE_ASSERT(out.is_ptr_to<object_type*>());
        *out.as_ptr<object_type*>() = static_cast<object_type*>(script_to_record(L, idx, letter));
        return true;
    case 'd':
    case 'l':
        // An unsigned target gets the same 32 bits: a script's -1 arrives as 4294967295.
        if (out.is_ptr_to<u32>())
            *out.as_ptr<u32>() = static_cast<u32>(bind_to_s32(L, idx));
        else {
            VYRE_ASSERT(out.is_ptr_to<s32>());
            *out.as_ptr<s32>() = bind_to_s32(L, idx);
        }
        return true;
    case 's':
        // A char* target gets the same kept copy as a const char* one, with the same short life.
        if (out.is_ptr_to<char*>())
            *out.as_ptr<char*>() = const_cast<char*>(script_to_text(L, idx));
        else {
            VYRE_ASSERT(out.is_ptr_to<const char*>());
            *out.as_ptr<const char*>() = script_to_text(L, idx);
        }
        return true;
    default:
        return false;
    }
}

bool script_has_function(const char* name) {
    lua_State* L = script_host_state();
    // The guard takes the looked-up value off the stack again on return.
    script_stack_guard guard(L);
    return lua_getglobal(L, name) == LUA_TFUNCTION;
}

// ---------------------------------------------------------------------------------------------

// Runs the text, leaving its first result on the stack; FALSE (nothing left) when it fails. Text only:
// a compiled chunk is code no checker has seen.
static bool script_run_text(lua_State* L, const char* text) {
    // The text also serves as the chunk's name, so error messages can show where they come from.
    if (luaL_loadbufferx(L, text, std::strlen(text), text, "t") != LUA_OK) {
        // The message is copied first because popping its slot may free it.
        std::string error = lua_tostring(L, -1) ? lua_tostring(L, -1) : "cannot load text";
        lua_pop(L, 1);
        script_alert(L, error.c_str());
        return false;
    }
    // One result is asked for, so text that returns nothing leaves nil in the slot and the callers
    // can read index -1 either way.
    return script_pcall(L, 0, 1);
}

s32 exec_lua(const char* text) {
    lua_State* L = script_host_state();
    script_stack_guard guard(L);
    if (!script_run_text(L, text)) return 0;
    return bind_to_s32(L, -1);
}

const char* string_exec_lua(const char* text) {
    lua_State* L = script_host_state();
    script_stack_guard guard(L);
    if (!script_run_text(L, text)) return "";
    // The text is a kept copy, so it outlives the guard, which clears the stack on return.
    const char* s = script_to_text(L, -1);
    return s ? s : "";
}

// One list serves both directions: the argument letters take their values first, then each result
// letter takes a pointer. With args "dM" and results "s" the list holds a number, a monster_type*
// and a text pointer, in that order.
bool vcall_lua(const char* function, const char* args, const char* results, arg_list values) {
    lua_State* L = script_host_state();
    script_stack_guard guard(L);
    lua_checkstack(L, LUA_MINSTACK);
    // A name that is not defined pushes nil, and the protected call then fails and reports it.
    lua_getglobal(L, function);
    int nargs = script_push_args(L, args, values);
    int nresults = static_cast<int>(std::strlen(results));
    // This is the function's own slot, where the first result lands after the call. On an empty
    // stack with two arguments the top is 3 and base is 1, so two results sit at 1 and 2.
    int base = lua_gettop(L) - nargs;
    if (!script_pcall(L, nargs, nresults)) {
        cmsg_printf(TERM_VIOLET,
                    "ERROR in lua_call while calling '%s' from call_lua. Things should start breaking up "
                    "from now on!",
                    function);
        return false;
    }
    for (int i = 0; i < nresults; i++) {
        // Letters are checked one at a time, after the call: the script function has already run
        // and results before an unknown letter are already stored.
        if (!std::strchr("MOdls", results[i])) {
            cmsg_printf(TERM_VIOLET,
                        "ERROR in lua_call while calling '%s' from call_lua: Unknown return type '%c'",
                        function, results[i]);
            return false;
        }
        const typed_arg* out = values.next();
        VYRE_ASSERT(out); // one result pointer per result letter
        script_store_result(L, base + i, results[i], *out);
    }
    return true;
}

// An undefined global is read as nil and still counts as success; only the letter decides the
// return value.
bool vget_lua_var(const char* name, char letter, const typed_arg& out) {
    lua_State* L = script_host_state();
    script_stack_guard guard(L);
    lua_getglobal(L, name);
    if (!script_store_result(L, -1, letter, out)) {
        cmsg_printf(TERM_VIOLET, "ERROR in get_lua_var while calling '%s': Unknown return type '%c'", name,
                    letter);
        return false;
    }
    return true;
}

void dump_lua_stack(int from, int to) {
    lua_State* L = script_host_state();
    cmsg_print(TERM_YELLOW, "lua_stack:");
    int top = lua_gettop(L);
    // The range is cut to the slots in use, and values other than numbers and strings are passed
    // over.
    for (int i = from < 1 ? 1 : from; i <= to && i <= top; i++) {
        if (lua_type(L, i) == LUA_TNUMBER)
            cmsg_printf(TERM_YELLOW, "%d [n] = %d", i, bind_to_s32(L, i));
        else if (lua_type(L, i) == LUA_TSTRING)
            cmsg_printf(TERM_YELLOW, "%d [s] = '%s'", i, lua_tostring(L, i));
    }
    cmsg_print(TERM_YELLOW, "END lua_stack");
}
