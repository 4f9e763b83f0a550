// The map-file interpreter over a whole level, from a file of the edit folder (its includes too).
#include "cave/cave_grid.h"
#include "fuzz_support.h"
#include "gamedata/map_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_start_once();
    fuzz_write("edit/fuzz.map", data, size);
    cur_hgt = MAX_HGT;
    cur_wid = MAX_WID;
    fuzz_run([] {
        int y = 0, x = 0;
        process_map_file(nullptr, "fuzz.map", &y, &x, MAX_HGT, MAX_WID, true);
    });
    return 0;
}
