// The program's start on this system: the command line, the data folder and its checks, the warning
// and quit hooks, and the order in which the front end starts the engine and hands it the game.
#pragma once

#include <string>

#include "foundation/types.h"

enum class front_end_kind : u8 { curses, headless, window };

struct front_end_options {
    std::string lib_dir; // empty: "lib" beside the executable
    front_end_kind kind = front_end_kind::curses;
    bool kind_given = false; // without --frontend the window is chosen where there is a display
    std::string ini;         // the settings file; empty: the program's name with ".ini" beside it
    std::string keys;     // headless: keys, one for each time the game waits
    std::string savefile; // a savefile name in the save folder; empty for none
    bool help = false;    // print the usage and end
};

// The usage text that --help prints, every option in it.
extern const char* const front_end_usage;
// The longest data folder path taken; every path under it is built in 1,024-byte buffers.
#define LIB_PATH_MAX 896

// FALSE until the first key after the engine's start-up has been read.
extern bool8 front_end_ready;
// TRUE from the moment play_game is called.
extern bool8 game_started;

// Reads the options: "--lib DIR" (or "--lib=DIR"), "--frontend=curses|headless|window",
// "--ini FILE" (or "--ini=FILE"), "--keys=TEXT", "--help" (or "-h"), and one savefile name. FALSE
// with the reason in error for anything else.
bool front_end_parse_args(int argc, const char* const* argv, front_end_options* out, std::string* error);
// "lib" in the folder that holds the running executable.
std::string front_end_default_lib();
// The running executable's path with ".ini" added: the settings file both front ends share.
std::string front_end_default_ini();
// The front end a run without --frontend takes: the window where a display exists, else the terminal.
front_end_kind front_end_default_kind();

bool is_regular_file(const char* path);
// One trailing separator is ignored.
bool is_directory(const char* path);
// End the program with "Cannot find required file:\n%s" / "Cannot find required directory:\n%s".
void validate_file(const char* path);
void validate_dir(const char* path);

// Sets up the folder variables from the data folder and checks the folders the game needs; with
// `window`, also the window front end's font, picture and sound folders and the two files it needs.
void init_paths(const char* lib_dir, bool window = false);
// With a name (the whole argument, blanks included): the savefile of that name in the save folder, which
// must exist, becomes the one played; a name the savefile-name rule refuses, or a missing file, ends the
// program with its message. False when there is no name.
bool savefile_arg_path(const char* name);
// With a name: the savefile in the save folder must exist, and the game starts from it without the
// savefile chooser.
void open_savefile_arg(const char* name);

// Runs the program: hooks, paths, windows, the engine's start-up, the first key and the game. Never
// returns; the program ends through quit.
[[noreturn]] void front_end_run(const front_end_options& options);
