// The window front end's start: the files only it needs are checked before anything else, and a refusal
// ends the program with quit's own failure status, not the success a quit hook once reported.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/front_end.h"
#include "support/temp_lib.h"

namespace {

TEST(window_start_death, a_missing_window_file_ends_the_program_with_a_failure) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    struct start_case {
        const char* what;
        const char* removed; // from the copy of lib
        bool ini;
        const char* message;
    } cases[] = {
        {"no settings file", nullptr, false, "Cannot find required file:\n.*/none.ini"},
        {"no fallback font", "xtra/font/8X13.FON", true, "Cannot find required file:\n.*xtra/font/8X13.FON"},
        {"no 8 x 8 tiles", "xtra/graf/8X8.BMP", true, "Cannot find required file:\n.*xtra/graf/8X8.BMP"},
        {"no sound folder", "xtra/sound", true, "Cannot find required directory:\n.*xtra/sound"},
    };
    for (const start_case& c : cases) {
        SCOPED_TRACE(c.what);
        temp_lib lib;
        if (c.removed) std::filesystem::remove_all(lib.file(c.removed));
        front_end_options options;
        options.lib_dir = lib.path;
        options.kind = front_end_kind::window;
        options.ini = c.ini ? lib.file("vyre.ini") : lib.file("none.ini");
        if (c.ini) lib.write("vyre.ini", "[Ostvale]\n");
        EXPECT_EXIT(front_end_run(options), testing::ExitedWithCode(255), c.message);
    }
}

} // namespace
