// Script calls through the binding against plain C calls: a Lua loop calling the bound is_known(o) and
// one reading o_list[k].number, each beside the same loop calling a trivial C function, all run through
// lua_pcall in one interpreter; prints the best times of 20 rounds and the ratios.
// Run: cmake -S . -B build-bench -G Ninja -DVYRE_BENCH=ON -DVYRE_TESTS=OFF -DCMAKE_BUILD_TYPE=Release &&
// cmake --build build-bench && taskset -c 11 build-bench/bench/bench_script_binding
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

// Runs the loop body `calls` times in one protected call.
double loop_nanoseconds_per_call(lua_State* L, const std::string& body) {
    std::string code = "local o = o_list[3] local k = 3 for i = 1, " + std::to_string(calls) +
                       " do local v = " + body + " end";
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

} // namespace

int main() {
    std::vector<object_kind> kinds(4);
    std::vector<object_type> objects(8);
    k_info = kinds.data(), max_k_idx = static_cast<u16>(kinds.size());
    o_list = objects.data(), max_o_idx = static_cast<u16>(objects.size());
    objects[2].k_idx = 1, objects[2].number = 5;
    lua_State* L = script_host_state();
    lua_pushcfunction(L, trivial);
    lua_setglobal(L, "trivial");

    double anchor = loop_nanoseconds_per_call(L, "trivial(o)");
    double call = loop_nanoseconds_per_call(L, "is_known(o)");
    double field_anchor = loop_nanoseconds_per_call(L, "trivial(k)");
    double field = loop_nanoseconds_per_call(L, "o_list[k].number");
    std::printf("trivial(o)        %8.1f ns per call\n", anchor);
    std::printf("is_known(o)       %8.1f ns per call   %.2fx the anchor\n", call, call / anchor);
    std::printf("trivial(k)        %8.1f ns per call\n", field_anchor);
    std::printf("o_list[k].number  %8.1f ns per read   %.2fx the anchor\n", field, field / field_anchor);
    return 0;
}
