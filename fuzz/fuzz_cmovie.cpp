// The movie reader: the input is a movie file players share, played back on the headless terminal.
// The first byte picks the mode: odd plays step by step (each wait then ends the playback, as no key
// comes), even plays fluidly.
#include <filesystem>
#include <fstream>

#include "foundation/files.h"
#include "fuzz_support.h"
#include "gamedata/file_paths.h"
#include "interface/cmovie.h"
#include "platform/backend.h"
#include "platform/headless.h"

// Every time step may wait a minute of the virtual clock in slices; a short input keeps a run quick.
#define FUZZ_CMOVIE_MAX 16384

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1 || size > FUZZ_CMOVIE_MAX) return 0;
    fuzz_start_once();
    auto* backend = static_cast<headless_backend*>(backend_current());
    backend->set_script_end(headless_script_end::fail);
    backend->clear_script();
    char path[1024];
    path_build(path, sizeof(path), OSTVALE_DIR_CMOV, "fuzz.cmv");
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data + 1), std::streamsize(size - 1));
    backend->type_text("a");
    if (data[0] & 1) backend->type_text(" ", true);
    fuzz_run([] { cmovie_play("fuzz.cmv"); });
    return 0;
}
