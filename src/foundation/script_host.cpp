// Starting the interpreter, the error sink _ALERT, the protected call, and loading script files.
#include "foundation/script_host.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "foundation/colors.h"
#include "foundation/exits.h"
#include "foundation/files.h"
#include "foundation/format.h"
#include "foundation/memory.h"
#include "foundation/messages.h"
#include "foundation/script_bits.h"
#include "gamedata/file_paths.h"
#include "gamedata/script_cache.h"
#include "magic/spell_tables.h"
#include "player/corruptions.h"
#include "script/packages.h"

static lua_State* script_state = nullptr;

// _ALERT lines are built in a buffer of this size; longer lines continue on further lines.
static constexpr size_t SCRIPT_ALERT_LINE = 200;
// The tables the scripts size count their rows in 16 bits.
static constexpr s32 SCRIPT_TABLE_MAX = 32767;
// The globals the base library and the binding make (2,237 today), with room for the scripts' own.
static constexpr int SCRIPT_GLOBALS_EXPECTED = 4096;

static void script_alert_line(const char* text, size_t n) {
    char line[SCRIPT_ALERT_LINE];
    for (size_t i = 0; i < n; i++)
        line[i] = text[i] == '#' ? '$' : text[i]; // "#" would start a colour
    line[n] = '\0';
    cmsg_printf(TERM_VIOLET, "LUA: %s", line);
}

static int script_alert_fn(lua_State* L) {
    size_t len = 0;
    const char* text = luaL_tolstring(L, 1, &len);
    const char* end = text + len;
    for (const char* p = text;;) {
        const char* nl = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
        const char* stop = nl ? nl : end;
        do {
            size_t n = static_cast<size_t>(stop - p);
            if (n > SCRIPT_ALERT_LINE - 1) n = SCRIPT_ALERT_LINE - 1;
            script_alert_line(p, n);
            p += n;
        } while (p < stop);
        if (!nl) break;
        p = nl + 1;
    }
    return 0;
}

void script_alert(lua_State* L, const char* text) {
    script_stack_guard guard(L);
    if (lua_getglobal(L, "_ALERT") == LUA_TFUNCTION) {
        lua_pushstring(L, text);
        if (lua_pcall(L, 1, 0, 0) == LUA_OK) return;
        format_log("_ALERT failed: %s", lua_tostring(L, -1) ? lua_tostring(L, -1) : "?");
    }
    log_line(text);
}

bool script_pcall(lua_State* L, int nargs, int nresults) {
    if (!lua_checkstack(L, nresults + LUA_MINSTACK)) {
        lua_pop(L, nargs + 1);
        script_alert(L, "stack overflow");
        return false;
    }
    if (lua_pcall(L, nargs, nresults, 0) == LUA_OK) return true;
    std::string text;
    if (lua_type(L, -1) == LUA_TSTRING || lua_type(L, -1) == LUA_TNUMBER)
        text = lua_tostring(L, -1);
    else
        text = std::string("(error object is a ") + luaL_typename(L, -1) + " value)";
    lua_pop(L, 1);
    script_alert(L, text.c_str());
    return false;
}

static int script_panic(lua_State* L) {
    const char* text = lua_tostring(L, -1);
    format_core("Script interpreter failure: %s", text ? text : "unknown error");
}

// The binding declares a few thousand globals: a table made for them at once is not rebuilt at every
// doubling on the way. Nothing holds the interpreter's first globals table yet.
static void script_presize_globals(lua_State* L) {
    lua_createtable(L, 0, SCRIPT_GLOBALS_EXPECTED);
    lua_rawseti(L, LUA_REGISTRYINDEX, LUA_RIDX_GLOBALS);
}

void script_open_libraries(lua_State* L) {
    static const luaL_Reg libraries[] = {
        {LUA_GNAME, luaopen_base},   {LUA_STRLIBNAME, luaopen_string}, {LUA_TABLIBNAME, luaopen_table},
        {LUA_IOLIBNAME, luaopen_io}, {LUA_OSLIBNAME, luaopen_os},      {LUA_DBLIBNAME, luaopen_debug},
    };
    for (const luaL_Reg& lib : libraries) {
        luaL_requiref(L, lib.name, lib.func, 1);
        lua_pop(L, 1);
    }
    lua_getglobal(L, LUA_OSLIBNAME);
    lua_pushnil(L);
    lua_setfield(L, -2, "tmpname");
    lua_pop(L, 1);
}

void script_host_open() {
    if (script_state) return;
    lua_State* L = luaL_newstate();
    if (!L) core("Out of memory for the script interpreter");
    lua_atpanic(L, script_panic);
    script_state = L;
    // Everything made here stays reachable from the globals: a collection would only walk it.
    lua_gc(L, LUA_GCSTOP);
    script_presize_globals(L);
    script_open_libraries(L);
    lua_register(L, "_ALERT", script_alert_fn);
    script_open_bits(L);
    script_open_packages(L);
    script_register_zsock_read(L);
    lua_gc(L, LUA_GCRESTART);
}

lua_State* script_host_state() {
    script_host_open();
    return script_state;
}

script_collector_pause::script_collector_pause() {
    lua_State* L = script_host_state();
    was_running = lua_gc(L, LUA_GCISRUNNING) != 0;
    lua_gc(L, LUA_GCSTOP);
    paused = true;
}

void script_collector_pause::resume() {
    if (!paused) return;
    paused = false;
    if (was_running) lua_gc(script_state, LUA_GCRESTART);
}

// ---------------------------------------------------------------------------------------------
// Script files.

static bool script_file_exists(const char* path) {
    FILE* f = std::fopen(path, "rb");
    if (!f) return false;
    std::fclose(f);
    return true;
}

// Finds the file, or its precompiled ".luo" for a missing ".lua" (named, so the refusal to run it says
// which file it was); FALSE when neither exists. `path`
// holds the last name tried.
static bool script_find_file(char* path, size_t max, const char* dir, const char* file) {
    path_build(path, max, dir, file);
    if (script_file_exists(path)) return true;
    if (!string_ends_with(path, ".lua")) return false;
    path[std::strlen(path) - 1] = 'o';
    return script_file_exists(path);
}

static void script_run_file(const char* path) {
    lua_State* L = script_host_state();
    script_stack_guard guard(L);
    if (script_cache_load(L, path) != LUA_OK) {
        std::string text = lua_tostring(L, -1) ? lua_tostring(L, -1) : "cannot load file";
        lua_pop(L, 1);
        // A refused compiled chunk's message names no file.
        if (text.find(path) == std::string::npos) text = std::string(path) + ": " + text;
        script_alert(L, text.c_str());
        return;
    }
    script_pcall(L, 0, 0);
}

bool vyre_dofile_anywhere(const char* dir, const char* file, bool complain) {
    char path[1024];
    if (!script_find_file(path, sizeof path, dir, file)) {
        if (complain)
            cmsg_printf(TERM_VIOLET, "vyre_dofile_anywhere(): file %s(%s) doesn't exist in %s.", file, path,
                        dir ? dir : "");
        return false;
    }
    script_run_file(path);
    return true;
}

bool vyre_dofile(const char* file) {
    char path[1024];
    if (!script_find_file(path, sizeof path, OSTVALE_DIR_SCPT, file)) {
        cmsg_printf(TERM_VIOLET, "vyre_dofile(): file %s(%s) doesn't exist.", file, path);
        return false;
    }
    script_run_file(path);
    return true;
}

// ---------------------------------------------------------------------------------------------
// The start-up script and the tables it sizes.

static s16 script_table_size(const char* global) {
    char text[64];
    format_into(text, sizeof text, "return %s", global);
    s32 n = exec_lua(text);
    if (n < 0 || n > SCRIPT_TABLE_MAX) {
        cmsg_printf(TERM_VIOLET, "The scripts set %s to %d, outside 0..%d: no entries are made.", global, n,
                    SCRIPT_TABLE_MAX);
        return 0;
    }
    return static_cast<s16>(n);
}

// Called directly rather than as script text: a full module has hundreds of rows, and compiling a
// chunk for each cost a quarter of its scripts' start-up.
static void script_finish_rows(const char* function, s16 n) {
    for (s16 i = 0; i < n; i++)
        call_lua(function, "d", "", s32(i));
}

void run_init_script() {
    vyre_dofile_anywhere(OSTVALE_DIR_CORE, "init.lua", true);
    // Both tables exist before any row is finished: a school's script may look at the spells.
    alloc_schools(script_table_size("__schools_num"));
    alloc_spells(script_table_size("__tmp_spells_num"));
    script_finish_rows("finish_school", max_schools);
    script_finish_rows("finish_spell", max_spells);
    alloc_corruptions(script_table_size("__corruptions_max"));
}
