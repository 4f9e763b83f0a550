// Script calls and field reads through the binding against their anchors: a Lua loop calling the bound
// is_known(o) beside the same loop calling a trivial C function, and loops reading o.number and
// o_list[k].number beside the same reads of plain Lua tables, all run through lua_pcall in one
// interpreter; prints the best times of 20 rounds, each ratio, its goal and whether it is met.
// Run: cmake -S . -B build-bench -G Ninja -DVYRE_BENCH=ON -DVYRE_TESTS=OFF -DCMAKE_BUILD_TYPE=Release &&
// cmake --build build-bench && taskset -c 14 build-bench/bench/bench_script_binding
#include <cstdio>
#include <string>
#include <vector>

#include "best_time.h"
#include "foundation/script_host.h"
#include "gamedata/object_info.h"
#include "objects/object_list.h"
#include "objects/object_type.h"

namespace {

const int rounds = 20;
const int calls = 1000000;

// The anchor: the least a C function called from a script can do.
int trivial(lua_State* L) {
    lua_pushinteger(L, 1);
    return 1;
}

// The floor of any field read a C function serves: a userdata whose __index only pushes a number.
int trivial_index(lua_State* L) {
    lua_pushinteger(L, 1);
    return 1;
}

void make_floor_userdata(lua_State* L) {
    lua_newuserdatauv(L, 8, 0);
    lua_createtable(L, 0, 1);
    lua_pushcfunction(L, trivial_index);
    lua_setfield(L, -2, "__index");
    lua_setmetatable(L, -2);
    lua_setglobal(L, "floor_ud");
}

// Runs the loop body `calls` times in one protected call.
double loop_nanoseconds_per_call(lua_State* L, const std::string& body) {
    std::string code = "local o = o_list[3] local t = plain[3] local u = floor_ud local k = 3 for i = 1, " +
                       std::to_string(calls) + " do local v = " + body + " end";
    if (luaL_loadstring(L, code.c_str()) != LUA_OK) {
        std::fprintf(stderr, "%s\n", lua_tostring(L, -1));
        return 0;
    }
    lua_setglobal(L, "bench_loop");
    double best = best_time<std::nano>(rounds, [&] {
        lua_getglobal(L, "bench_loop");
        if (lua_pcall(L, 0, 0, 0) != LUA_OK) {
            std::fprintf(stderr, "%s\n", lua_tostring(L, -1));
            lua_pop(L, 1);
        }
    });
    return best / calls;
}

void report(const char* what, double ns, const char* anchor, double anchor_ns, double goal) {
    double ratio = ns / anchor_ns;
    std::printf("%-18s %8.1f ns   %-18s %8.1f ns   %5.2fx (goal <= %.1fx) %s\n", what, ns, anchor, anchor_ns,
                ratio, goal, ratio <= goal ? "met" : "missed");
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
    // The plain-table anchor: the same list of records, as Lua tables.
    if (luaL_dostring(L, "plain = {} for i = 1, 8 do plain[i] = {number = 0} end plain[3].number = 5") !=
        LUA_OK)
        std::fprintf(stderr, "%s\n", lua_tostring(L, -1));

    if (argc > 1) {
        std::printf("%s %.1f ns\n", argv[1], loop_nanoseconds_per_call(L, argv[1]));
        return 0;
    }

    double anchor = loop_nanoseconds_per_call(L, "trivial(o)");
    double call = loop_nanoseconds_per_call(L, "is_known(o)");
    double plain_field = loop_nanoseconds_per_call(L, "t.number");
    double field = loop_nanoseconds_per_call(L, "o.number");
    double plain_element = loop_nanoseconds_per_call(L, "plain[k].number");
    double element = loop_nanoseconds_per_call(L, "o_list[k].number");
    double call_anchor_k = loop_nanoseconds_per_call(L, "trivial(k)");
    double floor_field = loop_nanoseconds_per_call(L, "u.number");
    report("is_known(o)", call, "trivial(o)", anchor, 1.5);
    report("o.number", field, "t.number", plain_field, 2.0);
    report("o_list[k].number", element, "plain[k].number", plain_element, 2.0);
    std::printf("against a trivial C call: o.number %.2fx, o_list[k].number %.2fx trivial(k) (%.1f ns)\n",
                field / call_anchor_k, element / call_anchor_k, call_anchor_k);
    std::printf("the floor, a userdata whose __index does nothing: u.number %.1f ns, %.2fx t.number\n",
                floor_field, floor_field / plain_field);
    return 0;
}
