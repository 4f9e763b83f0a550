// A benchmark's own copy of a data folder, so the caches it builds never touch the source tree.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

#include "gamedata/file_paths.h"

// Copies lib into a fresh folder named for the benchmark and the process and points the game's paths at
// the copy; returns the folder, which the caller removes when done.
inline std::filesystem::path bench_lib_copy(const std::string& lib, const char* name) {
    std::filesystem::path work =
        std::filesystem::temp_directory_path() / ("vyre-" + std::string(name) + "-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(work);
    std::filesystem::copy(lib, work / "lib", std::filesystem::copy_options::recursive);
    init_file_paths((work / "lib").string().append("/").c_str());
    return work;
}
