// The preference-file reader on a file of the user folder.
#include "fuzz_support.h"
#include "gamedata/pref_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_start_once();
    fuzz_write("user/fuzz.prf", data, size);
    fuzz_run([] { process_pref_file("fuzz.prf"); });
    return 0;
}
