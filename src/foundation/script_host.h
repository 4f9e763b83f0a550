// The script host: the one interpreter, loading script files and text, calling script functions by
// name with typed arguments and results, reading script globals.
#pragma once

#include <lua.hpp>

#include "foundation/args.h"
#include "foundation/types.h"

// Starts the interpreter once; later calls do nothing.
void script_host_open();
// Opens the standard libraries the engine gives scripts (base, string, table, io, os without tmpname,
// debug) into an interpreter: the host's own, or a benchmark's bare one.
void script_open_libraries(lua_State* L);
// The interpreter, started on first use.
lua_State* script_host_state();

// Holds the collector still while it lives (the start-up: its scripts make tables that stay reachable,
// so a collection would only walk them), then lets it run again if it ran before. The interpreter is
// started here if it was not.
class script_collector_pause {
  public:
    script_collector_pause();
    ~script_collector_pause() { resume(); }
    script_collector_pause(const script_collector_pause&) = delete;
    script_collector_pause& operator=(const script_collector_pause&) = delete;
    void resume();

  private:
    bool was_running;
    bool paused;
};

void run_init_script();
// Runs a script file of the script folder; TRUE when it was found (a missing ".lua" may be found as a
// ".luo", which is refused and shown: only text runs from a folder).
bool vyre_dofile(const char* file);
bool vyre_dofile_anywhere(const char* dir, const char* file, bool complain);

// Runs script text; its first result as a 32-bit number, 0 when there is none or the text fails.
s32 exec_lua(const char* text);
// Runs script text; its first result as text ("" when it is not a text or the text fails).
const char* string_exec_lua(const char* text);

// Calls a global script function. Argument letters: M (monster_type*), O (object_type*), d and l (numbers),
// s (text), n (nil, takes no argument); others are skipped. Result letters M, O (monster_type**,
// object_type**), d, l (s32*), s (const char** or char**). FALSE when the call fails or a result letter is
// unknown; results are not stored after a failed call.
bool vcall_lua(const char* function, const char* args, const char* results, arg_list values);
template <typename... Args>
bool call_lua(const char* function, const char* args, const char* results, Args&&... v) {
    arg_pack<Args...> pack(std::forward<Args>(v)...);
    return vcall_lua(function, args, results, pack.list());
}

// Reads a script global into out as a result letter's type; FALSE only for an unknown letter.
bool vget_lua_var(const char* name, char letter, const typed_arg& out);
template <typename T> bool get_lua_var(const char* name, char letter, T* out) {
    return vget_lua_var(name, letter, make_typed_arg(out));
}

// Shows the interpreter's stack slots from..to as messages.
void dump_lua_stack(int from, int to);

// ---------------------------------------------------------------------------------------------
// Building blocks for the engine's other script callers (hooks, timers): they keep the same rules.

// Restores the stack height when the scope ends, whatever happened in it.
struct script_stack_guard {
    lua_State* L;
    int top;
    explicit script_stack_guard(lua_State* state) : L(state), top(lua_gettop(state)) {}
    ~script_stack_guard() { lua_settop(L, top); }
    script_stack_guard(const script_stack_guard&) = delete;
    script_stack_guard& operator=(const script_stack_guard&) = delete;
};

// The one protected call: the function and its nargs arguments are on the stack. On success nresults
// values replace them; on failure nothing is left and the error text has gone to the global _ALERT.
bool script_pcall(lua_State* L, int nargs, int nresults);
// Hands an error text to the script global _ALERT (to the log when there is none or it fails).
void script_alert(lua_State* L, const char* text);

// Pushes the argument one letter takes (M, O, d, l, s, n); FALSE, pushing nothing, for other characters.
bool script_push_arg(lua_State* L, char letter, arg_list& values);
// Pushes the arguments of a whole format; the number of values pushed.
int script_push_args(lua_State* L, const char* format, arg_list& values);

// Values read back as the result letters read them.
void* script_to_record(lua_State* L, int idx, char letter); // M or O; null when not that record
const char* script_to_text(lua_State* L, int idx);          // a kept copy, or null when not a text
// Stores the value at idx through a result pointer of the letter's type; FALSE for an unknown letter.
bool script_store_result(lua_State* L, int idx, char letter, const typed_arg& out);

// True when the global is a function. A script function that may be absent is looked up first: a failed
// protected call costs about a hundred times a successful one.
bool script_has_function(const char* name);

// Texts handed back by the host stay valid while the next 63 texts are handed back.
const char* script_keep_text(const char* text, size_t len);
