// The shared start-up of the fuzz targets.
#include "fuzz_support.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "foundation/exits.h"
#include "game/game_state.h"
#include "gamedata/datafile.h"
#include "gamedata/file_paths.h"
#include "gamedata/init_game.h"
#include "gamedata/options.h"
#include "platform/backend.h"
#include "platform/headless.h"
#include "platform/term_windows.h"

namespace fs = std::filesystem;

namespace {

std::string lib_copy;
// Doubles as the started flag: null until fuzz_start_once has made it, then kept for the life of
// the process.
headless_backend* backend = nullptr;

void quiet_log(const char*) {}

[[noreturn]] void throwing_quit(const char*) {
    throw fuzz_quit{};
}

// The exception unwinds through whatever called quit up to the catch in fuzz_run, so a reader
// never carries on after a quit.
void quit_as_exception(const char* text) {
    throwing_quit(text);
}

} // namespace

void fuzz_start_once() {
    if (backend) return;
    fs::path work = fs::temp_directory_path() / ("vyre-fuzz-" + std::to_string(getpid()));
    // The process id keeps fuzzers running side by side apart. A folder left by an earlier process
    // with the same id has to go first, as the recursive copy fails on files that already exist.
    fs::remove_all(work);
    fs::create_directories(work);
    fs::copy(VYRE_SOURCE_LIB_DIR, work / "lib", fs::copy_options::recursive);
    lib_copy = (work / "lib").string() + "/";
    init_file_paths(lib_copy.c_str());
    backend = new headless_backend;
    backend_install(backend);
    init_windows();
    log_hook = quiet_log;
    quit_hook = quit_as_exception;
    character_ready = TRUE;
    auto_more = TRUE;
    init_game();
    // Set again because init_game has run since, and a waiting message would stall the runs.
    auto_more = TRUE;
    data_file_message_hook = quiet_log;
}

const std::string& fuzz_lib() {
    return lib_copy;
}

// Replaces the file's old contents. The folder must already exist, as the stream does not create
// it and a failed open is not reported.
void fuzz_write(const std::string& name, const std::uint8_t* data, std::size_t size) {
    std::ofstream out(lib_copy + name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
}

// Sets the hooks and auto_more before every run, so that a change made by one input does not carry
// over into the next.
void fuzz_guard_begin() {
    quit_hook = quit_as_exception;
    log_hook = quiet_log;
    auto_more = TRUE;
}

// The backend records every call it gets; a fuzz process draws for millions of runs, so each run's
// records are dropped.
void fuzz_guard_end() {
    for (int w = 0; w < TERM_WINDOWS_MAX; w++)
        backend->take_calls(w);
}
