// The start-up at full size: the sample module grown to a full game's arrays and scripts
// (bench/full_size_module.h) in a temporary folder, then in one run the engine's start-up from the text files and from the caches
// against a plain read() of every cache's bytes, the start-up scripts against a bare interpreter running
// the same compiled chunks, and the whole program's start (the real executable, headless, ended at its
// first wait) against a trivial program. Prints medians, ratios, goals and whether each goal is met.
// Run: cmake -S . -B build-bench -G Ninja -DVYRE_BENCH=ON -DVYRE_TESTS=OFF && cmake --build build-bench
//      && build-bench/bench/bench_startup_full_size [folder to keep the grown module in [part]]
// A part (`arrays` or `scripts`) runs that part of the warm start alone, many rounds, for a profiler;
// after `arrays` the name of one array (`k_info`) keeps to that one.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "foundation/checksum.h"
#include "foundation/hooks.h"
#include "foundation/script_host.h"
#include "full_size_module.h"
#include "read_caches.h"
#include "gamedata/cave_loaders.h"
#include "gamedata/datafile.h"
#include "gamedata/file_paths.h"
#include "gamedata/init_game.h"
#include "gamedata/init_tables.h"
#include "gamedata/loaders.h"
#include "gamedata/script_cache.h"
#include "game/quests.h"
#include "magic/spell_tables.h"
#include "platform/backend.h"
#include "platform/headless.h"
#include "platform/term_windows.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

template <typename F> double median_milliseconds(int rounds, F&& run) {
    std::vector<double> times;
    for (int i = 0; i < rounds; i++) {
        auto start = std::chrono::steady_clock::now();
        run();
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

void remove_caches(const fs::path& data) {
    for (const auto& entry : fs::directory_iterator(data))
        if (entry.path().extension() == ".raw") fs::remove(entry.path());
}


// Runs a program to its end with its output thrown away; false when it could not run or failed.
bool run_program(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid;
    int failed = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed) return false;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// What a bare interpreter knows of the engine: every global it lacks is a function doing nothing, so
// the module's chunks run to their end without the binding's work.
int absent_function(lua_State*) {
    return 0;
}
int absent_global(lua_State* L) {
    lua_pushcfunction(L, absent_function);
    return 1;
}

// The anchor of the scripts: a new interpreter with the engine's standard libraries, its collector
// held as the start-up holds it, loading and running each compiled chunk of the script cache in the
// order a start does. Only the loading and running are timed; failures are counted.
double bare_interpreter_milliseconds(const std::vector<script_cache_chunk>& chunks, int* failures) {
    lua_State* L = luaL_newstate();
    script_open_libraries(L);
    lua_pushglobaltable(L);
    lua_newtable(L);
    lua_pushcfunction(L, absent_global);
    lua_setfield(L, -2, "__index");
    lua_setmetatable(L, -2);
    lua_pop(L, 1);
    lua_gc(L, LUA_GCSTOP);
    auto start = std::chrono::steady_clock::now();
    for (const script_cache_chunk& chunk : chunks) {
        std::string name = "@" + chunk.path;
        if (luaL_loadbufferx(L, reinterpret_cast<const char*>(chunk.bytes.data()), chunk.bytes.size(), name.c_str(),
                             "b") != LUA_OK ||
            lua_pcall(L, 0, 0, 0) != LUA_OK) {
            ++*failures;
            lua_pop(L, 1);
        }
    }
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    lua_close(L);
    return ms;
}

// The engine's share of a warm start that is its scripts: the start-up scripts run from the script
// cache, the schools, spells and quests they declare made, as init_game runs them. The tables they grow
// are made again first, untimed, as a start does, so the rounds do not pile quests on each other.
double engine_scripts_milliseconds() {
    if (init_misc()) return 0;
    clear_hook_lists();
    auto start = std::chrono::steady_clock::now();
    {
        script_cache_window cache;
        script_collector_pause collector;
        run_init_script();
        cache.finish();
    }
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

const char* verdict(double ratio, double goal) {
    return ratio <= goal ? "met" : "missed";
}

// One part of the warm start run alone many times, its median printed: what a profiler should see.
int run_part_alone(const std::string& part, const char* only_array) {
    init_game(); // the caches written
    double ms;
    auto studied = [only_array](int i) {
        return info_arrays[i] != &v_info_desc && (!only_array || std::string(info_arrays[i]->name) == only_array);
    };
    if (part == "arrays")
        ms = median_milliseconds(2000, [&] {
            for (int i = 0; i < info_array_count; i++)
                if (studied(i)) init_info(*info_arrays[i]);
        });
    else if (part == "scripts")
        ms = median_milliseconds(500, [] { engine_scripts_milliseconds(); });
    else {
        std::fprintf(stderr, "no part called %s (arrays, scripts)\n", part.c_str());
        return 1;
    }
    std::printf("%s alone: %.3f ms (median)\n", part.c_str(), ms);
    if (part == "arrays")
        for (int i = 0; i < info_array_count; i++)
            if (studied(i)) {
                char path[1024];
                info_cache_path(*info_arrays[i], path, sizeof path);
                std::vector<char> bytes;
                u64 digest = 0;
                double floor = median_milliseconds(501, [&] { read_one_cache(path, bytes, &digest); });
                std::printf("  %-10s %8.4f ms, its read() and digest %8.4f ms\n", info_arrays[i]->name,
                            median_milliseconds(501, [i] { init_info(*info_arrays[i]); }), floor);
            }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    bool keep = argc > 1;
    fs::path work = keep ? fs::path(argv[1])
                         : fs::temp_directory_path() / ("vyre-full-startup-" + std::to_string(getpid()));
    fs::remove_all(work / "lib");
    fs::create_directories(work);
    fs::copy(VYRE_SOURCE_LIB_DIR, work / "lib", fs::copy_options::recursive);
    fs::path lib = work / "lib", data = lib / "data";
    remove_caches(data);
    full_size::make_full_size(lib);
    init_file_paths(lib.string().append("/").c_str());

    headless_backend headless;
    backend_install(&headless);
    init_windows();
    data_file_message_hook = nullptr; // complaints go to the log: nobody is there to press a key
    if (argc > 2) {
        int failed = run_part_alone(argv[2], argc > 3 ? argv[3] : nullptr);
        if (!keep) fs::remove_all(work);
        return failed;
    }

    double text = median_milliseconds(7, [&] {
        remove_caches(data);
        init_game();
    });
    double cache = median_milliseconds(21, [] { init_game(); });
    // The warm start's share that is the arrays: every loader the start runs, in turn (al_info parses
    // its text at every start; the vaults wait for a level), the slowest three named.
    std::vector<double> array_ms(static_cast<size_t>(info_array_count));
    double arrays = median_milliseconds(21, [&] {
        for (int i = 0; i < info_array_count; i++)
            if (info_arrays[i] != &v_info_desc)
                array_ms[size_t(i)] = median_milliseconds(1, [&] { init_info(*info_arrays[i]); });
    });
    std::vector<int> slowest(static_cast<size_t>(info_array_count));
    for (int i = 0; i < info_array_count; i++)
        slowest[size_t(i)] = i;
    std::sort(slowest.begin(), slowest.end(),
              [&](int a, int b) { return array_ms[size_t(a)] > array_ms[size_t(b)]; });
    std::vector<char> buffer;
    size_t cache_bytes = read_caches(data, buffer);
    double anchor = median_milliseconds(21, [&] { read_caches(data, buffer); });
    u64 digests = 0;
    double sealed_anchor = median_milliseconds(21, [&] { read_caches(data, buffer, &digests); });

    std::vector<script_cache_chunk> chunks;
    if (!script_cache_read_file((data / SCRIPT_CACHE_FILE).c_str(), &chunks)) {
        std::fprintf(stderr, "the warm start left no script cache to run (kept in %s)\n", work.c_str());
        return 1;
    }
    // Taken in turn, as the whole program's runs below.
    int bare_failures = 0;
    std::vector<double> script_times, bare_times;
    for (int i = 0; i < 21; i++) {
        script_times.push_back(engine_scripts_milliseconds());
        bare_times.push_back(bare_interpreter_milliseconds(chunks, &bare_failures));
    }
    init_game(); // the engine's tables whole again

    // The whole program, with the caches in place: a key for the news screen, Escape at the character menu.
    std::vector<std::string> game = {VYRE_EXECUTABLE, "--lib", lib.string(), "--frontend=headless", "--keys= \x1b"};
    std::vector<std::string> trivial = {"/bin/true"};
    // The executable and its libraries loaded, nothing started: what the process alone costs.
    std::vector<std::string> help = {VYRE_EXECUTABLE, "--help"};
    if (!run_program(game)) {
        std::fprintf(stderr, "the game did not start cleanly on the grown module (kept in %s)\n", work.c_str());
        return 1;
    }
    // Taken in turn, so a change in the machine's load falls on all three alike.
    std::vector<double> whole, plain, loaded;
    for (int i = 0; i < 21; i++) {
        whole.push_back(median_milliseconds(1, [&] { run_program(game); }));
        plain.push_back(median_milliseconds(1, [&] { run_program(trivial); }));
        loaded.push_back(median_milliseconds(1, [&] { run_program(help); }));
    }
    auto median = [](std::vector<double>& v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    double whole_ms = median(whole), plain_ms = median(plain), loaded_ms = median(loaded);
    double scripts = median(script_times), bare = median(bare_times);

    std::printf("full-size module: %zu bytes of caches in %s\n", cache_bytes, data.c_str());
    std::printf("scripts: %d schools, %d spells, %d quests made at start-up\n", int(max_schools), int(max_spells),
                int(max_q_idx));
    std::printf("%-36s %12s\n", "start-up", "median (ms)");
    std::printf("%-36s %12.2f\n", "engine from text (no caches)", text);
    std::printf("%-36s %12.2f\n", "engine from caches", cache);
    std::printf("%-36s %12.2f\n", "  of which the arrays' loaders", arrays);
    for (int k = 0; k < 3; k++)
        std::printf("    %-32s %12.3f\n", info_arrays[slowest[size_t(k)]]->name, array_ms[size_t(slowest[size_t(k)])]);
    std::printf("%-36s %12.2f\n", "  the rest (scripts, preferences...)", cache - arrays);
    std::printf("%-36s %12.3f\n", "read() of every cache", anchor);
    std::printf("%-36s %12.3f\n", "read() and seal digest of every cache", sealed_anchor);
    std::printf("%-36s %12.2f\n", "scripts, schools, spells and quests", scripts);
    std::printf("%-36s %12.2f\n", "bare interpreter, the same chunks", bare);
    if (bare_failures)
        std::printf("  (%d of %zu chunk runs stopped early in the bare interpreter)\n", bare_failures / 21,
                    chunks.size());
    std::printf("%-36s %12.2f\n", "whole program, headless, first key", whole_ms);
    std::printf("%-36s %12.3f\n", "trivial program (/bin/true)", plain_ms);
    std::printf("%-36s %12.3f\n", "the executable's --help", loaded_ms);
    std::printf("text / cache: %.1f   cache / read(): %.1f   whole / --help: %.1f\n", text / cache,
                cache / anchor, whole_ms / loaded_ms);
    struct goal {
        const char* what;
        double ratio, goal;
    };
    const goal goals[] = {
        {"whole program / trivial program", whole_ms / plain_ms, 3.0},
        {"arrays' loaders / (read() and digest)", arrays / sealed_anchor, 1.5},
        {"scripts / bare interpreter", scripts / bare, 1.5},
    };
    for (const goal& g : goals)
        std::printf("%-40s %6.2f (goal %.1f) %s\n", g.what, g.ratio, g.goal, verdict(g.ratio, g.goal));
    if (!keep) fs::remove_all(work);
    return 0;
}
