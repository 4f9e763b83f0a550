// Loading every info array of the sample module from its text and from its cache, against a plain
// read() of the cache's bytes; prints the best times of 50 rounds and their ratios. The text load is the
// whole loader without a cache: parse, durable write, read-back.
// Run: cmake -B build-bench -DVYRE_BENCH=ON && cmake --build build-bench && build-bench/bench/bench_info_load
// [lib]
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "best_time.h"
#include "gamedata/cave_info.h"
#include "gamedata/file_paths.h"
#include "gamedata/loaders.h"
#include "gamedata/datafile.h"
#include "gamedata/init_game.h"
#include "platform/backend.h"
#include "platform/headless.h"
#include "platform/term_windows.h"
#include "lib_copy.h"

namespace {

const int rounds = 50;

template <typename F> double best_microseconds(F&& run) {
    return best_time<std::micro>(rounds, run);
}

std::string cache_path(const info_array_desc& desc) {
    char path[1024];
    info_cache_path(desc, path, sizeof(path));
    return path;
}

// The anchor: the same bytes read with one read() into a buffer.
void plain_read(const std::string& path, std::vector<char>& buffer) {
    int fd = open(path.c_str(), O_RDONLY);
    struct stat status;
    fstat(fd, &status);
    buffer.resize(size_t(status.st_size));
    if (read(fd, buffer.data(), buffer.size()) < 0) std::perror("read");
    close(fd);
}

} // namespace

int main(int argc, char** argv) {
    std::string lib = argc > 1 ? argv[1] : VYRE_SOURCE_LIB_DIR;
    std::filesystem::path work = bench_lib_copy(lib, "load");
    // One whole start-up first, so every array an array's parser looks names up in is loaded.
    headless_backend headless;
    backend_install(&headless);
    init_windows();
    for (const auto& entry : std::filesystem::directory_iterator(work / "lib" / "data"))
        if (entry.path().extension() == ".raw") std::filesystem::remove(entry.path());
    init_game();
    data_file_message_hook = nullptr; // complaints go to the log: nobody is there to press a key

    std::printf("%-10s %12s %12s %12s %10s %10s\n", "array", "text (us)", "cache (us)", "read() (us)",
                "text/cache", "cache/read");
    double all_text = 0, all_cache = 0, all_read = 0;
    std::vector<char> buffer;
    for (int i = 0; i < info_array_count; i++) {
        info_array_desc& desc = *info_arrays[i];
        std::string path = cache_path(desc);
        double text = best_microseconds([&] {
            std::filesystem::remove(path);
            init_info(desc);
        });
        double cache = best_microseconds([&] {
            int fd = open(path.c_str(), O_RDONLY);
            if (read_fresh_info_cache(fd, (std::string(desc.name) + ".txt").c_str(), desc) != 0)
                std::fprintf(stderr, "%s: cache refused\n", desc.name);
            close(fd);
        });
        double anchor = best_microseconds([&] { plain_read(path, buffer); });
        all_text += text;
        all_cache += cache;
        all_read += anchor;
        std::printf("%-10s %12.1f %12.1f %12.1f %10.1f %10.1f\n", desc.name, text, cache, anchor,
                    text / cache, cache / anchor);
        // The array stays loaded: the arrays after it look names up in it.
    }
    std::printf("%-10s %12.1f %12.1f %12.1f %10.1f %10.1f\n", "all", all_text, all_cache, all_read,
                all_text / all_cache, all_cache / all_read);
    std::filesystem::remove_all(work);
    return 0;
}
