// Every C function a module's scripts can reach, called with extreme arguments in the three states a
// script meets: before any data or level, in a game in town, and in a game at depth. A call may return or
// raise a script error; it may not crash, trip a sanitizer, exhaust memory or fail to return.
//
// Each state runs in a child process, so what the calls do to the engine stays there, and the parent
// names the function that was running when the child crashed or stopped answering.
#include <gtest/gtest.h>

#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include "cave/level_state.h"
#include "foundation/hooks.h"
#include "foundation/script_host.h"
#include "script/script_ui_helpers.h"
#include "support/game_session.h"
#include "support/key_script.h"

namespace {

// How long one call may run, and the whole sweep of a state, under the sanitizers on a loaded machine.
constexpr long long CALL_LIMIT_MS = 10000;
constexpr long long SWEEP_LIMIT_MS = 240000;

// Written by the child, read by the parent: the call in progress and when it began.
struct sweep_progress {
    char name[128];
    std::atomic<long long> started_ms;
    std::atomic<int> finished;
};
sweep_progress* progress = nullptr;

long long now_ms() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

int sweep_mark(lua_State* L) {
    const char* name = luaL_checkstring(L, 1);
    std::snprintf(progress->name, sizeof progress->name, "%s", name);
    progress->started_ms = name[0] ? now_ms() : 0;
    return 0;
}

// Functions never called, because they do what a sweep must not: end the program, connect outside,
// or wait on the network.
const char* const skipped[] = {
    "quit",         // ends the program: the game's way out, not a fault
    "zsock:open",   // connects to whatever address it is given
    "zsock:accept", // waits for a peer to connect
    "zsock:wait",   // waits on the network up to an hour
};

void set_names(lua_State* L, const char* global, const std::vector<std::string>& names) {
    lua_newtable(L);
    for (const std::string& n : names) {
        lua_pushboolean(L, 1);
        lua_setfield(L, -2, n.c_str());
    }
    lua_setglobal(L, global);
}

// The globals of the interpreter's own libraries.
std::vector<std::string> library_globals() {
    lua_State* fresh = luaL_newstate();
    luaL_openlibs(fresh);
    std::vector<std::string> names;
    lua_pushglobaltable(fresh);
    lua_pushnil(fresh);
    while (lua_next(fresh, -2)) {
        lua_pop(fresh, 1);
        if (lua_type(fresh, -1) == LUA_TSTRING) names.emplace_back(lua_tostring(fresh, -1));
    }
    lua_close(fresh);
    return names;
}

// The temporary file a swept make_temp_file made goes with the process that made it.
void remove_temp_file() {
    close_temp_file();
    end_temp_file();
}

// Waits for the child within the bounds; when it overruns one, kills it and says which call it was in.
int wait_within_bounds(pid_t child, std::string* stuck, long long call_limit, long long sweep_limit) {
    const long long begun = now_ms();
    int status = 0;
    while (waitpid(child, &status, WNOHANG) == 0) {
        const long long started = progress->started_ms;
        if (started && now_ms() - started > call_limit)
            *stuck =
                std::string(progress->name) + " did not return within " + std::to_string(call_limit) + " ms";
        else if (now_ms() - begun > sweep_limit)
            *stuck =
                "the sweep did not end within " + std::to_string(sweep_limit) + " ms, at " + progress->name;
        if (!stuck->empty()) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return status;
}

// With VYRE_SWEEP_EACH set, each function is swept in a process of its own and every failure is listed,
// not only the first: the way to survey what the sweep finds.
int sweep_each_apart(lua_State* L, int count) {
    int failures = 0;
    for (int i = 1; i <= count; i++) {
        std::fflush(nullptr);
        pid_t one = fork();
        if (one == 0) {
            lua_pushvalue(L, -1);
            lua_pushinteger(L, i);
            lua_pushinteger(L, i);
            const int code = lua_pcall(L, 2, 1, 0) == LUA_OK ? 0 : 3;
            remove_temp_file();
            _exit(code);
        }
        std::string stuck;
        int status = wait_within_bounds(one, &stuck, CALL_LIMIT_MS, SWEEP_LIMIT_MS);
        if (!stuck.empty() || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            std::fprintf(stderr, "SWEEP FAILURE %s (status %d) %s\n", progress->name, status, stuck.c_str());
            failures++;
        }
        progress->started_ms = 0;
    }
    return failures;
}

// In the child: runs the sweep in the interpreter; the child's exit code (0 when every call came back).
int sweep_run(int sample) {
    lua_State* L = script_host_state();
    set_names(L, "sweep_known", library_globals());
    set_names(L, "sweep_skip", {std::begin(skipped), std::end(skipped)});
    lua_pushcfunction(L, sweep_mark);
    lua_setglobal(L, "sweep_mark");
    lua_pushinteger(L, sample);
    lua_setglobal(L, "sweep_sample");
    lua_pushboolean(L, std::getenv("VYRE_SWEEP_TRACE") != nullptr);
    lua_setglobal(L, "sweep_trace");
    const std::string file = std::string(VYRE_TEST_DATA_DIR) + "/script/sweep.lua";
    if (luaL_loadfile(L, file.c_str()) != LUA_OK || lua_pcall(L, 0, 2, 0) != LUA_OK) {
        std::fprintf(stderr, "the sweep failed: %s\n", lua_tostring(L, -1));
        return 3;
    }
    const int count = static_cast<int>(lua_tointeger(L, -2));
    if (std::getenv("VYRE_SWEEP_EACH")) {
        int failures = sweep_each_apart(L, count);
        std::fprintf(stderr, "%d of %d functions failed\n", failures, count);
        progress->finished = failures == 0;
        return failures ? 5 : 0;
    }
    lua_pushinteger(L, 1);
    lua_pushinteger(L, count);
    if (lua_pcall(L, 2, 1, 0) != LUA_OK) {
        std::fprintf(stderr, "the sweep failed: %s\n", lua_tostring(L, -1));
        return 3;
    }
    std::fprintf(stderr, "swept %d functions, %d cases\n", count, static_cast<int>(lua_tointeger(L, -1)));
    remove_temp_file();
    progress->finished = 1;
    return 0;
}

// Forks, runs body in the child and waits for it within the bounds; the failure names the call.
void run_in_child(void (*body)()) {
    void* shared =
        mmap(nullptr, sizeof(sweep_progress), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(shared, MAP_FAILED);
    progress = new (shared) sweep_progress{};
    std::fflush(nullptr);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        body();
        _exit(4);
    }
    std::string stuck;
    // Sweeping apart, the child bounds each function itself and takes as long as they all need.
    const bool apart = std::getenv("VYRE_SWEEP_EACH") != nullptr;
    const int status = wait_within_bounds(child, &stuck, apart ? 2 * CALL_LIMIT_MS : CALL_LIMIT_MS,
                                          apart ? 3600000 : SWEEP_LIMIT_MS);
    EXPECT_EQ(stuck, "");
    const bool clean = WIFEXITED(status) && WEXITSTATUS(status) == 0 && progress->finished;
    EXPECT_TRUE(clean || !stuck.empty())
        << "the child ended badly (status " << status << ") in " << progress->name;
    munmap(shared, sizeof(sweep_progress));
    progress = nullptr;
}

// Every key a swept function waits for is answered, Escape first and then keys that pick and confirm,
// in turn: a prompt that takes no Escape (a choice the player must make) still ends.
void answer_keys(headless_backend& backend) {
    static const char* const keys[] = {"{Escape}", "a", "y", "{Return}", "{Space}", "n"};
    static size_t next = 0;
    test_keys::type_keys(backend, keys[next++ % std::size(keys)]);
}

// The game a child sweeps in, and how its sweep ended. The sweep ends the game as quit would, so the
// session (and its copy of lib) goes before the child exits.
game_session* game = nullptr;
int game_sweep_code = 4;

bool sweep_in_game() {
    game->session.backend.clear_script();
    game->session.backend.set_script_refill(answer_keys);
    game_sweep_code = sweep_run(1);
    throw game_ended{"swept"};
}

bool sweep_at_game_start(const char*) {
    return sweep_in_game();
}

bool sweep_at_depth(const char*) {
    return dun_level > 0 && sweep_in_game();
}

// In the child: a game of the sample module played to the hook, which sweeps.
[[noreturn]] void play_and_sweep(int hook, bool (*sweep)(const char*), const std::string& keys) {
    {
        game_session session;
        game = &session;
        add_hook(hook, sweep, "test sweep");
        session.play(keys);
        del_hook(hook, sweep);
        game = nullptr;
    }
    std::fflush(nullptr);
    _exit(game_sweep_code);
}

} // namespace

// A module's first script runs before any data file is read and before a level exists.
TEST(script_sweep, before_data_and_level) {
    run_in_child([] {
        const int code = sweep_run(1);
        std::fflush(nullptr);
        _exit(code);
    });
}

TEST(script_sweep, in_a_game_in_town) {
    run_in_child([] { play_and_sweep(HOOK_GAME_START, sweep_at_game_start, ""); });
}

TEST(script_sweep, in_a_game_at_depth) {
    run_in_child([] { play_and_sweep(HOOK_NEW_LEVEL, sweep_at_depth, "05{Ctrl+a}yj"); });
}
