// The savefile loader: the first byte says whether the rest gets the checksum a save puts after it or is
// taken as the whole file (read as a file without a seal when it ends with the format's 0 byte).
#include <cstdio>
#include <vector>

#include "foundation/checksum.h"
#include "fuzz_support.h"
#include "game/savefile.h"
#include "interface/savefile_names.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_start_once();
    if (size < 1) return 0;
    std::vector<std::uint8_t> file(data + 1, data + size);
    if (data[0] & 1) {
        u64 sum = checksum_words(file.data(), file.size());
        for (int i = 0; i < 8; i++)
            file.push_back(std::uint8_t(sum >> (8 * i)));
    }
    fuzz_write("save/fuzz", file.data(), file.size());
    std::snprintf(savefile_path, sizeof savefile_path, "%s", (fuzz_lib() + "save/fuzz").c_str());
    fuzz_run([] { load_savefile(); });
    return 0;
}
