// The engine's whole start-up (module choice, news, tables, scripts, every array, allocation tables) on
// a headless terminal, from the text files and from the raw caches, against a plain read() of every
// cache's bytes; prints the best times of 20 rounds and their ratios.
// Run: cmake -B build-bench -DVYRE_BENCH=ON && cmake --build build-bench && build-bench/bench/bench_startup
// [lib]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "best_time.h"
#include "read_caches.h"
#include "gamedata/file_paths.h"
#include "gamedata/init_game.h"
#include "platform/backend.h"
#include "platform/headless.h"
#include "platform/term_windows.h"

namespace fs = std::filesystem;

namespace {

const int rounds = 20;

template <typename F> double best_milliseconds(F&& run) {
    return best_time<std::milli>(rounds, run);
}

void remove_caches(const fs::path& data) {
    for (const auto& entry : fs::directory_iterator(data))
        if (entry.path().extension() == ".raw") fs::remove(entry.path());
}


} // namespace

int main(int argc, char** argv) {
    std::string lib = argc > 1 ? argv[1] : VYRE_SOURCE_LIB_DIR;
    fs::path work = fs::temp_directory_path() / ("vyre-startup-bench-" + std::to_string(getpid()));
    fs::create_directories(work);
    fs::copy(lib, work / "lib", fs::copy_options::recursive);
    fs::path data = work / "lib" / "data";
    remove_caches(data);
    init_file_paths((work / "lib").string().append("/").c_str());

    headless_backend headless;
    backend_install(&headless);
    init_windows();

    double text = best_milliseconds([&] {
        remove_caches(data);
        init_game();
    });
    double cache = best_milliseconds([] { init_game(); });
    std::vector<char> buffer;
    double anchor = best_milliseconds([&] { read_caches(data, buffer); });

    std::printf("%-28s %10s\n", "start-up", "best (ms)");
    std::printf("%-28s %10.2f\n", "from text (no caches)", text);
    std::printf("%-28s %10.2f\n", "from caches", cache);
    std::printf("%-28s %10.3f\n", "read() of every cache", anchor);
    std::printf("text / cache: %.1f    cache / read(): %.1f\n", text / cache, cache / anchor);
    fs::remove_all(work);
    return 0;
}
