// The real program's command line as a player meets it, before any screen is taken.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>

#include "support/character_keys.h"
#include "support/temp_lib.h"

namespace {

struct outcome {
    int status;
    std::string output; // standard output and error together
};

// The program run with an extra variable in its environment (an empty one: none).
outcome run_program_with(const std::string& variable, const std::string& args) {
    std::string command =
        "ASAN_OPTIONS=detect_leaks=0 " + variable + " " VYRE_EXECUTABLE " " + args + " 2>&1 </dev/null";
    outcome out{-1, ""};
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return out;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof(buffer), pipe)) > 0)
        out.output.append(buffer, n);
    int status = pclose(pipe);
    out.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return out;
}

outcome run_program(const std::string& args) {
    return run_program_with("", args);
}

TEST(command_line, help_lists_every_option) {
    outcome out = run_program("--help");
    EXPECT_EQ(out.status, 0);
    for (const char* option : {"--lib DIR", "--frontend=curses", "--frontend=headless", "--keys=TEXT", "--help",
                               "savefile"})
        EXPECT_NE(out.output.find(option), std::string::npos) << option << "\n" << out.output;
    outcome wrong = run_program("--colour");
    EXPECT_EQ(wrong.status, 2);
    EXPECT_NE(wrong.output.find("unknown argument: --colour"), std::string::npos) << wrong.output;
    EXPECT_NE(wrong.output.find("--keys=TEXT"), std::string::npos) << wrong.output;
}

// The window's libraries and the libraries they bring cost a terminal start most of its time: only the
// window opens them. Holds shut every start mapping SDL2 and FreeType.
TEST(command_line, only_the_window_loads_sdl_and_freetype) {
    temp_lib lib;
    struct start {
        const char* what;
        std::string args;
        bool ends_well; // the curses front end refuses the pipe it is given
    };
    const start starts[] = {
        {"--help", "--help", true},
        {"a headless start to the character menu",
         "--frontend=headless --lib " + lib.path + " '--keys=" + character_keys::as_bytes(" {Escape}") + "'", true},
        {"the curses front end", "--frontend=curses --lib " + lib.path, false},
    };
    for (const start& s : starts) {
        SCOPED_TRACE(s.what);
        outcome out = run_program_with("LD_DEBUG=files", s.args);
        if (s.ends_well) {
            EXPECT_EQ(out.status, 0) << out.output;
        }
        EXPECT_NE(out.output.find("calling init"), std::string::npos) << "no loader trace:\n" << out.output;
        for (const char* library : {"libSDL2", "libfreetype"})
            EXPECT_EQ(out.output.find(library), std::string::npos) << library << "\n" << out.output;
    }
}

// The test executable's folder has no lib beside the program.
TEST(command_line, without_a_data_folder_the_program_asks_for_lib) {
    ASSERT_FALSE(std::filesystem::exists(std::filesystem::path(VYRE_EXECUTABLE).parent_path() / "lib"));
    outcome out = run_program("--frontend=headless");
    EXPECT_EQ(out.status, 255);
    EXPECT_NE(out.output.find("Give the game module's folder with --lib DIR."), std::string::npos) << out.output;
}

// A missing savefile is found before the start-up reads anything: no cache is made.
TEST(command_line, the_savefile_is_checked_before_the_start_up) {
    temp_lib lib;
    outcome out = run_program("--frontend=headless --lib " + lib.path + " no-such-save");
    EXPECT_EQ(out.status, 255);
    EXPECT_NE(out.output.find("Cannot find required file:\n" + lib.path + "save/no-such-save"), std::string::npos)
        << out.output;
    EXPECT_FALSE(std::filesystem::exists(lib.file("data/f_info.raw")));
}

std::string file_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A headless run of the program on the copy lib, answering its waits with the keys of a key script.
outcome run_headless(const temp_lib& lib, const std::string& keys, const std::string& savefile = "") {
    // The keys hold no quote, so the shell passes them as they are.
    return run_program("--frontend=headless --lib " + lib.path + " '--keys=" + character_keys::as_bytes(keys) + "' " +
                       savefile);
}

// A savefile named on the command line is played at once: the first key after the start-up goes to the
// game, not to the chooser (which would ignore Ctrl+x and end unsaved at the Escape), and the name is the
// character's base name (the list of saved characters names it first, once).
TEST(command_line, a_named_savefile_is_played_without_the_chooser) {
    temp_lib lib;
    outcome made = run_headless(lib, " aHero{Return}{Escape}" + character_keys::sample() + "{Ctrl+x}" +
                                         character_keys::closing());
    ASSERT_EQ(made.status, 0) << made.output;
    std::string first_save = file_text(lib.file("save/Hero"));
    ASSERT_FALSE(first_save.empty()) << made.output;

    outcome loaded = run_headless(lib, " {Ctrl+x}" + character_keys::closing(), "Hero");
    EXPECT_EQ(loaded.status, 0) << loaded.output;
    EXPECT_EQ(loaded.output.find("To play you will need a character."), std::string::npos) << loaded.output;
    EXPECT_TRUE(file_text(lib.file("save/Hero")) != first_save) << "the game was not saved again\n" << loaded.output;
    std::string list = file_text(lib.file("save/global.svg"));
    EXPECT_EQ(list.find("Vyre@1Hero@"), 0u) << list;
    EXPECT_EQ(list.find('\n'), list.size() - 1) << list;
}

// A savefile name with a blank: the program cut it at the blank ("Cannot find required file: .../save/Odd"),
// and the list named its cleaned base ("Odd_name"), so the chooser lost the character. Made, then played
// by its name on the command line, then chosen from the list by its letter.
TEST(command_line, a_savefile_named_with_a_blank_is_played_by_that_name) {
    temp_lib lib;
    const std::string save_and_quit = "{Ctrl+x}" + character_keys::closing();
    outcome made = run_headless(lib, " aOdd name{Return}{Escape}" + character_keys::sample() + save_and_quit);
    ASSERT_EQ(made.status, 0) << made.output;
    ASSERT_FALSE(file_text(lib.file("save/Odd name")).empty()) << made.output;
    EXPECT_EQ(file_text(lib.file("save/global.svg")).rfind("Vyre@1Odd name@", 0), 0u);

    outcome named = run_headless(lib, " " + save_and_quit, "'Odd name'");
    EXPECT_EQ(named.status, 0) << named.output;
    EXPECT_EQ(named.output.find("To play you will need a character."), std::string::npos) << named.output;
    outcome listed = run_headless(lib, " c" + save_and_quit);
    EXPECT_EQ(listed.status, 0) << listed.output;
    EXPECT_NE(listed.output.find("Saving game... done."), std::string::npos) << listed.output;
}

// A scripted run loads no font: it wrote the fallback font over the window's choice (Font=10X20.FON
// came back as 8X13.FON). Whatever it read of the window's settings it writes back as it was.
TEST(command_line, a_scripted_run_writes_back_the_window_settings_it_read) {
    temp_lib lib;
    std::string ini = lib.file("window.ini");
    lib.write("window.ini", "[Ostvale]\nGraphics=2\nSound=1\n[Term-0]\nFont=10X20.FON\n"
                                              "TileWid=10\nTileHgt=20\nPerfect=1\nPositionX=5\nPositionY=7\n"
                                              "[Term-1]\nVisible=1\nFont=6X13.FON\nNumCols=30\n");
    outcome out = run_program("--frontend=headless --lib " + lib.path + " --ini " + ini + " --keys=");
    EXPECT_EQ(out.status, 255) << out.output; // the key script is used up at the first wait
    std::string text = file_text(ini);
    for (const char* line : {"Graphics=2\n", "Sound=1\n", "Font=10X20.FON\n", "TileWid=10\n", "TileHgt=20\n",
                             "Perfect=1\n", "PositionX=5\n", "PositionY=7\n", "Visible=1\n", "Font=6X13.FON\n",
                             "NumCols=30\n"}) {
        SCOPED_TRACE(line);
        EXPECT_NE(text.find(line), std::string::npos) << text;
    }
    EXPECT_EQ(text.find("8X13.FON"), std::string::npos) << text;
}

// A refused name on the command line says why, before the start-up.
TEST(command_line, a_refused_savefile_name_says_why) {
    temp_lib lib;
    outcome out = run_program("--frontend=headless --lib " + lib.path + " 'war@1'");
    EXPECT_EQ(out.status, 255);
    EXPECT_NE(out.output.find("'war@1' is not a savefile name: it holds '@'"), std::string::npos) << out.output;
}

TEST(command_line, a_data_folder_path_longer_than_the_buffers_is_refused) {
    std::string deep = "/tmp/" + std::string(950, 'x');
    outcome out = run_program("--frontend=headless --lib " + deep);
    EXPECT_EQ(out.status, 255);
    EXPECT_NE(out.output.find("The data folder's path is too long (955 characters; at most 896)."), std::string::npos)
        << out.output;
}

} // namespace
