// The start-up at full size: the sample module grown to a full game's arrays and scripts
// (bench/full_size_module.h) in a temporary folder, then in one run the engine's start-up from the text files and from the caches
// against a plain read() of every cache's bytes, and the whole program's start (the real executable,
// headless, ended at its first wait) against a trivial program. Prints medians and ratios; the goals are
// a warm start within 1.5x the read() and a whole start within 2x the trivial program.
// Run: cmake -S . -B build-bench -G Ninja -DVYRE_BENCH=ON -DVYRE_TESTS=OFF && cmake --build build-bench
//      && build-bench/bench/bench_startup_full_size [folder to keep the grown module in]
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
#include "full_size_module.h"
#include "read_caches.h"
#include "gamedata/cave_loaders.h"
#include "gamedata/datafile.h"
#include "gamedata/file_paths.h"
#include "gamedata/init_game.h"
#include "gamedata/loaders.h"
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
    std::printf("%-36s %12.2f\n", "whole program, headless, first key", whole_ms);
    std::printf("%-36s %12.3f\n", "trivial program (/bin/true)", plain_ms);
    std::printf("%-36s %12.3f\n", "the executable's --help", loaded_ms);
    std::printf("text / cache: %.1f   cache / read(): %.1f (goal 1.5)   whole / trivial: %.1f (goal 2)\n",
                text / cache, cache / anchor, whole_ms / plain_ms);
    std::printf("whole / --help: %.1f   arrays' loaders / (read() and digest): %.1f\n", whole_ms / loaded_ms,
                arrays / sealed_anchor);
    if (!keep) fs::remove_all(work);
    return 0;
}
