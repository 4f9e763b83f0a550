// The front end's command line, its folder checks and its start-up order in a scripted run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "interface/savefile_names.h"
#include "platform/front_end.h"
#include "support/character_keys.h"
#include "support/temp_lib.h"

namespace {

// Each row is parsed into a fresh options object, so nothing left by one row can satisfy the next.
// The two --lib rows show that a value may follow as its own argument or after an equals sign; one
// bare word is the savefile. In the refused rows only ok counts: the columns after it are fillers.
TEST(front_end, command_line) {
    struct args_case {
        std::vector<const char*> argv;
        bool ok;
        const char* lib;
        front_end_kind kind;
        const char* keys;
        const char* savefile;
    } cases[] = {
        {{"vyre"}, true, "", front_end_kind::curses, "", ""},
        {{"vyre", "--lib", "/x/lib"}, true, "/x/lib", front_end_kind::curses, "", ""},
        {{"vyre", "--lib=/y"}, true, "/y", front_end_kind::curses, "", ""},
        {{"vyre", "--frontend=headless", "--keys=ab"}, true, "", front_end_kind::headless, "ab", ""},
        {{"vyre", "--frontend=curses", "hero"}, true, "", front_end_kind::curses, "", "hero"},
        {{"vyre", "--lib"}, false, "", front_end_kind::curses, "", ""},
        {{"vyre", "--frontend=sdl"}, false, "", front_end_kind::curses, "", ""},
        {{"vyre", "--frontend=window", "hero"}, true, "", front_end_kind::window, "", "hero"},
        {{"vyre", "--ini"}, false, "", front_end_kind::curses, "", ""},
        {{"vyre", "one", "two"}, false, "", front_end_kind::curses, "", ""},
    };
    for (const args_case& c : cases) {
        SCOPED_TRACE(c.argv.size() > 1 ? c.argv[1] : "no arguments");
        front_end_options options;
        std::string error;
        EXPECT_EQ(front_end_parse_args(int(c.argv.size()), c.argv.data(), &options, &error), c.ok);
        if (!c.ok) {
            EXPECT_FALSE(error.empty());
            continue;
        }
        EXPECT_EQ(options.lib_dir, c.lib);
        EXPECT_EQ(options.kind, c.kind);
        EXPECT_EQ(options.keys, c.keys);
        EXPECT_EQ(options.savefile, c.savefile);
    }
}

TEST(front_end, settings_file_and_default_front_end) {
    front_end_options options;
    std::string error;
    // Both spellings of --ini are given, and the later one wins. There is no --frontend among
    // them, so kind_given must stay false.
    const char* argv[] = {"vyre", "--ini", "/x/my.ini", "--ini=/y/other.ini"};
    ASSERT_TRUE(front_end_parse_args(4, argv, &options, &error));
    EXPECT_EQ(options.ini, "/y/other.ini");
    EXPECT_FALSE(options.kind_given);
    // Counting back four characters needs a path of at least four: on a shorter one the
    // subtraction wraps and substr throws.
    EXPECT_EQ(front_end_default_ini().substr(front_end_default_ini().size() - 4), ".ini");
    struct display_case {
        const char* display;
        const char* wayland;
        front_end_kind kind;
    } cases[] = {
        {nullptr, nullptr, front_end_kind::curses},
        {":0", nullptr, front_end_kind::window},
        {nullptr, "wayland-0", front_end_kind::window},
        {"", "", front_end_kind::curses},
    };
    for (const display_case& c : cases) {
        SCOPED_TRACE(c.display ? c.display : "no DISPLAY");
        // The environment belongs to the process, so each row sets or removes both variables and
        // inherits nothing from the row before. Null means unset; the last row checks that an
        // empty value counts the same.
        c.display ? setenv("DISPLAY", c.display, 1) : unsetenv("DISPLAY");
        c.wayland ? setenv("WAYLAND_DISPLAY", c.wayland, 1) : unsetenv("WAYLAND_DISPLAY");
        EXPECT_EQ(front_end_default_kind(), c.kind);
    }
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
}

TEST(front_end, folders_and_files) {
    temp_lib lib;
    EXPECT_TRUE(is_directory(lib.path.c_str())); // with its trailing separator
    EXPECT_TRUE(is_directory(lib.file("edit").c_str()));
    EXPECT_FALSE(is_directory(lib.file("edit/misc.txt").c_str()));
    EXPECT_TRUE(is_regular_file(lib.file("edit/misc.txt").c_str()));
    EXPECT_FALSE(is_regular_file(lib.file("edit").c_str()));
    EXPECT_FALSE(is_regular_file(lib.file("nothing").c_str()));
    EXPECT_EQ(front_end_default_lib().substr(front_end_default_lib().size() - 4), "/lib");
}

// EXPECT_EXIT runs its statement in a child process and passes only if the child exits with 255
// and its standard error matches the pattern. A check that simply returned would fail the test.
TEST(front_end_death, required_folders_and_files_end_the_program) {
    temp_lib lib;
    EXPECT_EXIT(validate_file(lib.file("nothing").c_str()), testing::ExitedWithCode(255),
                "Cannot find required file:\n.*nothing");
    EXPECT_EXIT(validate_dir(lib.file("edit/misc.txt").c_str()), testing::ExitedWithCode(255),
                "Cannot find required directory:\n.*misc.txt");
    EXPECT_EXIT(
        {
            lib.remove("cmov");
            init_paths(lib.path.c_str());
        },
        testing::ExitedWithCode(255), "Cannot find required directory:\n.*cmov");
    EXPECT_EXIT(
        {
            init_paths(lib.path.c_str());
            set_savefile_path(); // as the module's set-up leaves it: the save folder
            open_savefile_arg("nobody here");
        },
        testing::ExitedWithCode(255), "Cannot find required file:\n.*/save/nobody here\n");
}

// The whole program on the headless backend: start-up, the first key, a new character made with the
// first answer at every screen (past the note that its savefile does not exist yet), and the game left with the save-and-quit key.
TEST(front_end_death, a_scripted_run_ends_cleanly) {
    temp_lib lib;
    front_end_options options;
    options.lib_dir = lib.path;
    options.kind = front_end_kind::headless;
    // The keys are taken in order: the space is the first key, Return ends the name Hero, and
    // Escape leaves the note about the savefile. as_bytes turns the names in braces into bytes.
    options.keys = " aHero\r\x1b" + character_keys::as_bytes(character_keys::sample() + "{Ctrl+x}" + character_keys::closing());
    EXPECT_EXIT(front_end_run(options), testing::ExitedWithCode(0), "");
    // With no keys at all the run must stop with an error at its first wait, not hang there or
    // exit with 0.
    options.keys = "";
    EXPECT_EXIT(front_end_run(options), testing::ExitedWithCode(255), "The key script is used up");
}

TEST(front_end_death, a_savefile_name_with_a_folder_or_too_long_is_refused) {
    temp_lib lib;
    init_paths(lib.path.c_str());
    // A real save/Hero is put in place, so a name that leads to it is refused for its form and not
    // for a missing file.
    lib.write("save/Hero", "x");
    // Sixteen_letters_ is 16 characters and tries the length limit; the others hold a separator, a
    // leading dot, an escape byte or an @. The hex escape in Her\x1bo ends before the o, which is
    // no hex digit.
    for (const char* name : {"../save/Hero", "save/Hero", "/tmp/Hero", ".Hero", "Sixteen_letters_", "Her\x1bo", "war@1"}) {
        SCOPED_TRACE(name);
        EXPECT_EXIT(savefile_arg_path(name), testing::ExitedWithCode(255), "is not a savefile name");
    }
}

} // namespace
