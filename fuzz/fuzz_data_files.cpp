// The data-file grammar and every info file's parser: the first byte picks the file, the rest is its
// text. Caches cannot be written here (the data folder is a plain file), so each run parses.
#include <filesystem>

#include "fuzz_support.h"
#include "gamedata/loaders.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_start_once();
    static bool data_folder_closed = false;
    if (!data_folder_closed) {
        std::filesystem::remove_all(fuzz_lib() + "data");
        fuzz_write("data", reinterpret_cast<const std::uint8_t*>("no caches"), 9);
        data_folder_closed = true;
    }
    if (size < 1) return 0;
    info_array_desc& desc = *info_arrays[data[0] % info_array_count];
    fuzz_write(std::string("edit/") + desc.name + ".txt", data + 1, size - 1);
    fuzz_run([&] { init_info(desc); });
    return 0;
}
