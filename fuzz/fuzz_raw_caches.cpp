// The raw-cache reader: the first byte picks the array, the second whether the rest is sealed as the
// loader seals it (so the checks behind the checksum are reached) or taken as the whole file.
#include <fcntl.h>
#include <unistd.h>

#include "fuzz_support.h"
#include "gamedata/loaders.h"
#include "gamedata/raw_cache.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_start_once();
    if (size < 2) return 0;
    info_array_desc& desc = *info_arrays[data[0] % info_array_count];
    std::string path = fuzz_lib() + "data/" + desc.name + ".raw";
    if (data[1] & 1)
        write_info_cache_image(desc, data + 2, size - 2);
    else
        fuzz_write(std::string("data/") + desc.name + ".raw", data + 2, size - 2);
    fuzz_run([&] {
        int fd = open(path.c_str(), O_RDONLY);
        if (fd < 0) return;
        cache_is_stale(fd, (std::string(desc.name) + ".txt").c_str());
        read_info_cache(fd, desc);
        close(fd);
    });
    return 0;
}
