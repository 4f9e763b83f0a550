// Script calls and field reads through the binding against their anchors: a Lua loop calling the bound
// is_known(o) beside the same loop calling a trivial C function, and loops reading o.number and
// o_list[k].number beside the same reads of plain Lua tables, all run through lua_pcall in one
// interpreter. The loops take turns round by round, so a slow phase of the machine falls on all of them;
// prints each loop's best round, each ratio, its goal and whether it is met, then the floors no binding
// goes below: what a C __index costs, and the interpreter calls a sound record argument test takes.
// Run: cmake -S . -B build-bench -G Ninja -DVYRE_BENCH=ON -DVYRE_TESTS=OFF -DCMAKE_BUILD_TYPE=Release &&
// cmake --build build-bench && taskset -c 14 build-bench/bench/bench_script_binding [loop body]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "foundation/script_host.h"
#include "gamedata/object_info.h"
#include "objects/object_list.h"
#include "objects/object_type.h"

namespace {

const int rounds = 60;
const int calls = 200000;

// The anchor of calls: the least a C function called from a script can do.
int trivial(lua_State* L) {
    lua_pushinteger(L, 1);
    return 1;
}

// The floor of a bound call with one record argument: the API calls a wrapper cannot do without (its
// registration's upvalue, the argument count, one metatable identity test of the argument and its
// address) and the result, without the engine operation or any test of its own.
int lookup_floor(lua_State* L) {
    const void* info = lua_touserdata(L, lua_upvalueindex(1));
    const int top = lua_gettop(L);
    const void* record = nullptr;
    if (lua_type(L, 1) == LUA_TUSERDATA && lua_getmetatable(L, 1)) {
        const void* meta = lua_topointer(L, -1);
        lua_settop(L, -2);
        if (meta != info) record = lua_touserdata(L, 1);
    }
    lua_pushinteger(L, record != nullptr && top > 0);
    return 1;
}

void make_lookup_floor(lua_State* L) {
    lua_newuserdatauv(L, 8, 0);
    lua_pushcclosure(L, lookup_floor, 1);
    lua_setglobal(L, "lookup_floor");
}

// The floor of any field read a C function serves: a userdata whose __index only pushes a number.
void make_floor_userdata(lua_State* L) {
    lua_newuserdatauv(L, 8, 0);
    lua_createtable(L, 0, 1);
    lua_pushcfunction(L, trivial);
    lua_setfield(L, -2, "__index");
    lua_setmetatable(L, -2);
    lua_setglobal(L, "floor_ud");
}

int floor_element(lua_State* L) {
    lua_pushvalue(L, lua_upvalueindex(1));
    return 1;
}

// The floor of an element's field read: a table whose __index only gives floor_ud, as a record array's
// proxy gives its element.
void make_floor_list(lua_State* L) {
    lua_newtable(L);
    lua_createtable(L, 0, 1);
    lua_getglobal(L, "floor_ud");
    lua_pushcclosure(L, floor_element, 1);
    lua_setfield(L, -2, "__index");
    lua_setmetatable(L, -2);
    lua_setglobal(L, "floor_list");
}

struct loop {
    const char* body;
    int ref = LUA_NOREF;
    double best = 1e300; // nanoseconds per iteration
};

// Compiles the body into a function running it `calls` times, kept in the registry.
bool prepare(lua_State* L, loop& l) {
    std::string code = "local o = o_list[3] local t = plain[3] local u = floor_ud local k = 3 for i = 1, " +
                       std::to_string(calls) + " do local v = " + l.body + " end";
    if (luaL_loadstring(L, code.c_str()) != LUA_OK) {
        std::fprintf(stderr, "%s\n", lua_tostring(L, -1));
        lua_pop(L, 1);
        return false;
    }
    l.ref = luaL_ref(L, LUA_REGISTRYINDEX);
    return true;
}

void run_round(lua_State* L, loop& l) {
    lua_rawgeti(L, LUA_REGISTRYINDEX, l.ref);
    auto start = std::chrono::steady_clock::now();
    if (lua_pcall(L, 0, 0, 0) != LUA_OK) {
        std::fprintf(stderr, "%s: %s\n", l.body, lua_tostring(L, -1));
        lua_pop(L, 1);
    }
    std::chrono::duration<double, std::nano> took = std::chrono::steady_clock::now() - start;
    l.best = std::min(l.best, took.count() / calls);
}

void report(const loop& measured, const loop& anchor, double goal) {
    double ratio = measured.best / anchor.best;
    std::printf("%-18s %7.1f ns   %-18s %7.1f ns   %5.2fx (goal <= %.1fx) %s\n", measured.body, measured.best,
                anchor.body, anchor.best, ratio, goal, ratio <= goal ? "met" : "missed");
}

} // namespace

// With an argument, runs only that loop body and prints its time (for a profiler).
int main(int argc, char** argv) {
    std::vector<object_kind> kinds(4);
    std::vector<object_type> objects(8);
    k_info = kinds.data(), max_k_idx = static_cast<u16>(kinds.size());
    o_list = objects.data(), max_o_idx = static_cast<u16>(objects.size());
    objects[2].k_idx = 1, objects[2].number = 5;
    lua_State* L = script_host_state();
    lua_pushcfunction(L, trivial);
    lua_setglobal(L, "trivial");
    make_floor_userdata(L);
    make_lookup_floor(L);
    make_floor_list(L);
    // The plain-table anchor: the same list of records, as Lua tables.
    if (luaL_dostring(L, "plain = {} for i = 1, 8 do plain[i] = {number = 0} end plain[3].number = 5") !=
        LUA_OK)
        std::fprintf(stderr, "%s\n", lua_tostring(L, -1));

    std::vector<loop> loops;
    if (argc > 1)
        loops = {{argv[1]}};
    else
        loops = {{"trivial(o)"},      {"is_known(o)"},         {"t.number"},   {"o.number"},
                 {"plain[k].number"}, {"o_list[k].number"},    {"trivial(k)"}, {"u.number"},
                 {"lookup_floor(o)"}, {"floor_list[k].number"}};
    for (loop& l : loops)
        if (!prepare(L, l)) return 1;
    for (int r = 0; r < rounds; r++)
        for (loop& l : loops)
            run_round(L, l);
    if (argc > 1) {
        std::printf("%s %.1f ns\n", loops[0].body, loops[0].best);
        return 0;
    }
    enum {
        TRIVIAL_O,
        IS_KNOWN,
        T_NUMBER,
        O_NUMBER,
        PLAIN_ELEMENT,
        ELEMENT,
        TRIVIAL_K,
        FLOOR,
        LOOKUP_FLOOR,
        ELEMENT_FLOOR
    };
    report(loops[IS_KNOWN], loops[TRIVIAL_O], 1.5);
    report(loops[O_NUMBER], loops[T_NUMBER], 2.0);
    report(loops[ELEMENT], loops[PLAIN_ELEMENT], 2.0);
    std::printf("against a trivial C call: o.number %.2fx, o_list[k].number %.2fx trivial(k) (%.1f ns)\n",
                loops[O_NUMBER].best / loops[TRIVIAL_K].best, loops[ELEMENT].best / loops[TRIVIAL_K].best,
                loops[TRIVIAL_K].best);
    std::printf("the floor of a field read a C function serves (u.number, __index only pushes a number): "
                "%.1f ns, %.2fx t.number\n",
                loops[FLOOR].best, loops[FLOOR].best / loops[T_NUMBER].best);
    std::printf("the floor of an element's field read (floor_list[k].number, two such __index): %.1f ns, "
                "%.2fx plain[k].number\n",
                loops[ELEMENT_FLOOR].best, loops[ELEMENT_FLOOR].best / loops[PLAIN_ELEMENT].best);
    std::printf("the floor of a bound call that looks one record argument up (lookup_floor(o), no operation, "
                "no value test): %.1f ns, %.2fx trivial(o)\n",
                loops[LOOKUP_FLOOR].best, loops[LOOKUP_FLOOR].best / loops[TRIVIAL_O].best);
    return 0;
}
