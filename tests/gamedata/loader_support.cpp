// Loader test helpers.
#include "loader_support.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <time.h>
#include <vector>

#include "foundation/exits.h"
#include "foundation/memory.h"
#include "gamedata/cache_seal.h"
#include "gamedata/cave_info.h"
#include "gamedata/datafile.h"
#include "gamedata/file_paths.h"
#include "gamedata/loaders.h"

// Builds a throwaway module folder for the loader tests and turns a quit into an exception they
// can catch. The constructor sets the paths, cache version and table limits the loaders read from
// globals, and the destructor releases whatever they loaded. A test writes or copies a text into
// the edit folder, calls load_array, and then looks at the arrays or at the cache file in the data
// folder. File times decide whether a cache is fresh, so the helpers also control them.
module_fixture::module_fixture() {
    std::filesystem::create_directories(dir.path + "/edit");
    std::filesystem::create_directories(dir.path + "/data");
    init_file_paths((dir.path + "/").c_str());
    raw_cache_version[0] = 0;
    raw_cache_version[1] = 1;
    raw_cache_version[2] = 0;
    max_f_idx = 214;
    max_t_idx = 111; // as the sample's misc.txt: kind 110 is the arrow trap
    max_v_idx = 4;
    quit_hook = throwing_quit;
}

module_fixture::~module_fixture() {
    quit_hook = nullptr;
    for (int i = 0; i < info_array_count; i++) {
        // The arrays are global and outlive the fixture, so without this the next test would start
        // with loaded data and old statistics.
        info_release_arrays(*info_arrays[i]);
        info_arrays[i]->stats = info_load_stats{};
    }
}

// File times have the kernel's coarse tick, and equal times count as fresh: a text rewritten within the
// tick of its cache must still read as newer, or the test would load the old cache.
void module_fixture::write_edit(const std::string& name, const std::string& text) const {
    write_file(edit_path(name), text);
    std::string cache = name;
    // The cache shares the text's base name, so "misc.txt" pairs with "misc.raw"; other names are
    // left as they are.
    if (cache.size() > 4 && cache.compare(cache.size() - 4, 4, ".txt") == 0) cache.replace(cache.size() - 4, 4, ".raw");
    struct stat text_status, cache_status;
    // With no cache yet there is nothing to be newer than, and the file time can stay.
    if (stat(data_path(cache).c_str(), &cache_status) != 0 || stat(edit_path(name).c_str(), &text_status) != 0)
        return;
    const timespec& t = text_status.st_mtim;
    const timespec& c = cache_status.st_mtim;
    if (t.tv_sec > c.tv_sec || (t.tv_sec == c.tv_sec && t.tv_nsec > c.tv_nsec)) return;
    timespec times[2] = {t, c};
    // Puts the text one millisecond after its cache, while the access time in times[0] is kept.
    times[1].tv_nsec += 1000000;
    // Nanoseconds must stay below one second: 999,500,000 plus the step gives 1,000,500,000, which
    // becomes one more second and 500,000.
    if (times[1].tv_nsec >= 1000000000) {
        times[1].tv_sec++;
        times[1].tv_nsec -= 1000000000;
    }
    utimensat(AT_FDCWD, edit_path(name).c_str(), times, 0);
}

void module_fixture::copy_sample(const std::string& name) const {
    write_file(edit_path(name), read_file(std::string(VYRE_SOURCE_LIB_DIR) + "/edit/" + name));
}

int load_array(info_array_desc& desc) {
    try {
        init_info(desc);
        return 0;
    } catch (const quit_called& q) {
        // Needs the hook of a live module_fixture, which throws quit_called. A message starting
        // with "Error in" marks a parse failure; if no code was recorded, -2 is returned so the
        // failure cannot pass for the 0 of success.
        if (std::strncmp(q.what(), "Error in", 8) == 0)
            return data_file_error.code ? data_file_error.code : -2;
        return -1;
    }
}

void shift_mtime(const std::string& path, int seconds) {
    timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    timespec times[2] = {now, now};
    // Negative seconds make the file look older than it is; the access time stays at now.
    times[1].tv_sec += seconds;
    utimensat(AT_FDCWD, path.c_str(), times, 0);
}

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void write_file(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::string image_in_cache_file(const std::string& path) {
    std::string bytes = read_file(path);
    std::vector<byte> file(bytes.begin(), bytes.end());
    std::vector<cache_source> sources;
    size_t image_size = 0;
    // The seal is checked over the whole file first, and only then is image_size used to cut off
    // what follows the image.
    if (!cache_unseal(file, &image_size, &sources)) return "";
    return bytes.substr(0, image_size);
}

void write_sealed_cache(const info_array_desc& desc, const std::string& image) {
    write_info_cache_image(desc, reinterpret_cast<const byte*>(image.data()), image.size());
}

std::string cache_image_of(const info_array_desc& desc) {
    byte* image = nullptr;
    size_t size = info_cache_image(desc, &image);
    std::string bytes(reinterpret_cast<char*>(image), size);
    // The copy is taken before the image is released; an empty image is released as one byte, not
    // zero.
    mem_release(image, size ? size : 1);
    return bytes;
}
