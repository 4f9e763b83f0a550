// The program's start: options, folders, hooks and the order of the start-up.
#include "platform/front_end.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "foundation/exits.h"
#include "foundation/files.h"
#include "foundation/format.h"
#include "foundation/inkey.h"
#include "foundation/screen_text.h"
#include "foundation/term.h"
#include "game/play_game.h"
#include "gamedata/file_paths.h"
#include "gamedata/init_game.h"
#include "interface/cmovie.h"
#include "interface/savefile_names.h"
#include "platform/curses_backend.h"
#include "platform/exit_signals.h"
#include "platform/headless.h"
#include "platform/react.h"
#include "platform/sdl_backend.h"
#include "platform/settings.h"
#include "platform/system_names.h"
#include "platform/term_fonts.h"
#include "platform/term_windows.h"
#include "platform/window_libraries.h"
#include "platform/xtra_paths.h"

bool8 front_end_ready = FALSE;
bool8 game_started = FALSE;

/* Command line */

bool front_end_parse_args(int argc, const char* const* argv, front_end_options* out, std::string* error) {
    for (int i = 1; i < argc; i++) {
        std::string arg = argv[i];
        if (arg == "--lib") {
            if (i + 1 >= argc) {
                *error = "--lib needs a folder";
                return false;
            }
            out->lib_dir = argv[++i];
        } else if (arg.rfind("--lib=", 0) == 0) {
            out->lib_dir = arg.substr(6);
        } else if (arg == "--ini") {
            if (i + 1 >= argc) {
                *error = "--ini needs a file";
                return false;
            }
            out->ini = argv[++i];
        } else if (arg.rfind("--ini=", 0) == 0) {
            out->ini = arg.substr(6);
        } else if (arg == "--frontend=curses" || arg == "--frontend=tty") {
            out->kind = front_end_kind::curses;
            out->kind_given = true;
        } else if (arg == "--frontend=headless") {
            out->kind = front_end_kind::headless;
            out->kind_given = true;
        } else if (arg == "--frontend=window") {
            out->kind = front_end_kind::window;
            out->kind_given = true;
        } else if (arg == "--help" || arg == "-h") {
            out->help = true;
        } else if (arg.rfind("--keys=", 0) == 0) {
            out->keys = arg.substr(7);
        } else if (arg.rfind("--", 0) == 0 || !out->savefile.empty()) {
            *error = "unknown argument: " + arg;
            return false;
        } else {
            out->savefile = arg;
        }
    }
    return true;
}

const char* const front_end_usage =
    "Usage: vyre [options] [savefile]\n"
    "  --lib DIR, --lib=DIR   read the game module's data folder DIR (default: 'lib' beside the program)\n"
    "  --frontend=window      play in a window with fonts, tiles and sounds (the default where there is\n"
    "                         a display: DISPLAY or WAYLAND_DISPLAY)\n"
    "  --frontend=curses      play in this terminal (the default elsewhere; also --frontend=tty)\n"
    "  --frontend=headless    run without a screen, for scripted runs; prints the last screen at the end\n"
    "  --keys=TEXT            with the headless front end: the keys to answer each wait with, in order\n"
    "  --ini FILE, --ini=FILE the settings file (default: the program's name with '.ini', beside it)\n"
    "  --help, -h             show this text\n"
    "  savefile               a savefile in the save folder to play\n";

// The running executable's full path; empty when it cannot be told.
static std::string front_end_executable() {
    char exe[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", exe, sizeof(exe) - 1);
    if (n <= 0) return "";
    exe[n] = '\0';
    return exe;
}

std::string front_end_default_lib() {
    std::string exe = front_end_executable();
    size_t slash = exe.rfind('/');
    if (slash == std::string::npos) return "lib";
    return exe.substr(0, slash + 1) + "lib";
}

std::string front_end_default_ini() {
    std::string exe = front_end_executable();
    return exe.empty() ? "" : exe + ".ini";
}

front_end_kind front_end_default_kind() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && x[0]) || (wayland && wayland[0]) ? front_end_kind::window : front_end_kind::curses;
}

/* Folders */

bool is_regular_file(const char* path) {
    struct stat st;
    return stat(path, &st) == 0 && !S_ISDIR(st.st_mode);
}

bool is_directory(const char* path) {
    std::string p = path;
    if (p.size() > 1 && p.back() == '/') p.pop_back();
    struct stat st;
    return stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

void validate_file(const char* path) {
    if (!is_regular_file(path)) format_quit("Cannot find required file:\n%s", path);
}

void validate_dir(const char* path) {
    if (!is_directory(path)) format_quit("Cannot find required directory:\n%s", path);
}

// The window backend's font, picture and sound folders are not needed to play in a terminal, so
// only the window front end checks them.
static void init_window_paths() {
    validate_dir(font_dir.c_str());
    std::string font = xtra_find_file(font_dir, SETTINGS_DEFAULT_FONT);
    validate_file(font.empty() ? (font_dir + "/" SETTINGS_DEFAULT_FONT).c_str() : font.c_str());
    validate_dir(graf_dir.c_str());
    std::string tiles = xtra_find_file(graf_dir, "8X8.BMP");
    validate_file(tiles.empty() ? (graf_dir + "/8X8.BMP").c_str() : tiles.c_str());
    validate_dir(sound_dir.c_str());
}

void init_paths(const char* lib_dir, bool window) {
    // Every path is built in a fixed buffer; a longer folder is refused instead of cut to another one.
    if (std::strlen(lib_dir) > LIB_PATH_MAX)
        format_quit("The data folder's path is too long (%d characters; at most %d).", int(std::strlen(lib_dir)),
                    LIB_PATH_MAX);
    validate_dir(lib_dir);
    std::string base = lib_dir;
    if (base.empty() || base.back() != '/') base += '/';
    init_file_paths(base.c_str());
    char* const checked[] = {
        OSTVALE_DIR_APEX, OSTVALE_DIR_BONE, OSTVALE_DIR_DATA, OSTVALE_DIR_EDIT, OSTVALE_DIR_FILE,
        OSTVALE_DIR_HELP, OSTVALE_DIR_INFO, OSTVALE_DIR_NOTE, OSTVALE_DIR_SAVE, OSTVALE_DIR_PREF,
        OSTVALE_DIR_USER, OSTVALE_DIR_XTRA, OSTVALE_DIR_CMOV,
    };
    for (char* dir : checked)
        validate_dir(dir);
    xtra_paths_init();
    if (window) init_window_paths();
}

bool savefile_arg_path(const char* name) {
    if (!name || !name[0]) return false;
    // One argument is one name, blanks and all: the shell has already split the command line.
    if (const char* why = savefile_name_refusal(name)) {
        char shown[SAVEFILE_PATH_SIZE];
        format_into(shown, sizeof(shown), "%s", name);
        for (char* c = shown; *c; c++)
            if ((unsigned char)*c < 0x20 || *c == 0x7f) *c = '?';
        format_quit("'%s' is not a savefile name: %s.", shown, why);
    }
    savefile_name_set(name);
    validate_file(savefile_path);
    return true;
}

void open_savefile_arg(const char* name) {
    if (!savefile_arg_path(name)) return;
    savefile_named = TRUE;
    game_started = TRUE;
    play_game(false);
}

/* Hooks */

namespace {

curses_backend terminal;
headless_backend headless;
sdl_backend window;
front_end_kind running_kind = front_end_kind::curses;
// Warnings given while the terminal shows the game, written out once it is given back.
std::vector<std::string> held_warnings;

void stderr_log_hook(const char* text) {
    if (text) std::fprintf(stderr, "%s\n", text);
}

void startup_log_hook(const char* text) {
    if (text && running_kind == front_end_kind::window)
        window.message_box(false, "Warning", text, false);
    else
        stderr_log_hook(text);
}

// quit hands its text to the log after the hook: the window has shown it in its box already, so the
// log only writes it out.
void startup_quit_hook(const char* text) {
    if (text && running_kind == front_end_kind::window) {
        window.message_box(false, "Error", text, false);
        log_hook = stderr_log_hook;
    }
    curses_restore_terminal();
}

void window_log_hook(const char* text) {
    if (!text) return;
    if (running_kind == front_end_kind::window)
        window.message_box(false, "Warning", text, true);
    else if (terminal.started())
        held_warnings.emplace_back(text);
    else
        startup_log_hook(text);
}

// What the headless main window shows at the end, for scripted runs.
void print_headless_screen() {
    std::vector<std::string> rows = headless.screen_rows(0);
    for (std::string& row : rows)
        row.erase(row.find_last_not_of(' ') + 1);
    while (!rows.empty() && rows.back().empty())
        rows.pop_back();
    for (const std::string& row : rows)
        std::printf("%s\n", row.c_str());
    std::fflush(stdout);
}

// A recording is kept, the settings are saved and every font given up before the windows go. Then quit ends
// the program with its own exit status: a failure is never reported as success.
void window_quit_hook(const char* text) {
    cmovie_keep_at_exit();
    if (running_kind == front_end_kind::headless) print_headless_screen();
    if (text && running_kind == front_end_kind::window) window.message_box(false, "Error", text, true);
    if (!save_settings()) std::fprintf(stderr, "The settings file %s could not be written.\n", ini_file.c_str());
    for (int i = TERM_WINDOWS_MAX - 1; i >= 0; i--)
        set_term_font(&window_records[i], nullptr);
    window.stop();
    terminal.stop();
    for (const std::string& line : held_warnings)
        stderr_log_hook(line.c_str());
    held_warnings.clear();
    log_hook = stderr_log_hook;
}

void choose_backend(const front_end_options& options) {
    // Only the window loads fonts and tiles and places windows; the others write those keys back as read.
    settings_manage_all = options.kind == front_end_kind::window;
    if (options.kind == front_end_kind::headless) {
        // One key for each wait, as a player answering each question.
        for (char key : options.keys) {
            char one[2] = {key, '\0'};
            headless.type_text(one);
        }
        // Only the last screen is shown: nothing reads the record of the calls.
        headless.keep_calls(false);
        backend_install(&headless);
        return;
    }
    if (options.kind == front_end_kind::window) {
        if (!window.start()) quit(window.refusal());
        react_draws_pixels = true;
        backend_install(&window);
        return;
    }
    if (!terminal.start()) quit(terminal.refusal());
    std::atexit(curses_restore_terminal);
    backend_install(&terminal);
}

// The main window takes the whole terminal.
void fit_main_window() {
    if (running_kind != front_end_kind::curses) return;
    platform_event ev{};
    ev.kind = platform_event_kind::resize;
    ev.cols = terminal.terminal_cols();
    ev.rows = terminal.terminal_rows();
    term_windows_deliver(ev);
}

// The settings file: a scripted run reads none unless one is named; the window needs one.
void choose_settings_file(const front_end_options& options) {
    ini_file = options.ini;
    if (ini_file.empty() && options.kind != front_end_kind::headless) ini_file = front_end_default_ini();
    if (options.kind == front_end_kind::window) validate_file(ini_file.c_str());
}

// The window's libraries are opened only now that the window is chosen; without them the game is played
// in the terminal rather than not at all.
front_end_options with_window_libraries(const front_end_options& options) {
    front_end_options chosen = options;
    std::string why_not;
    if (chosen.kind == front_end_kind::window && !window_libraries_open(&why_not)) {
        std::fprintf(stderr, "%s Playing in this terminal instead.\n", why_not.c_str());
        chosen.kind = front_end_kind::curses;
    }
    return chosen;
}

} // namespace

void front_end_run(const front_end_options& asked) {
    running_kind = asked.kind;
    log_hook = startup_log_hook;
    quit_hook = core_hook = startup_quit_hook;
    if (asked.help) {
        std::fputs(front_end_usage, stdout);
        quit(nullptr);
    }
    const front_end_options options = with_window_libraries(asked);
    running_kind = options.kind;
    std::string lib = options.lib_dir.empty() ? front_end_default_lib() : options.lib_dir;
    if (options.lib_dir.empty() && !is_directory(lib.c_str()))
        format_quit("No data folder: there is no 'lib' folder beside the program (%s).\n"
                    "Give the game module's folder with --lib DIR.",
                    lib.c_str());
    choose_settings_file(options);
    init_paths(lib.c_str(), options.kind == front_end_kind::window);
    // A savefile that is not there ends the program before the long start-up, not after it; the module's
    // choice sets the path again.
    savefile_arg_path(options.savefile.c_str());
    savefile_base[0] = savefile_path[0] = '\0';
    choose_backend(options);
    react_colours();
    init_windows();
    fit_main_window();
    log_hook = window_log_hook;
    quit_hook = core_hook = window_quit_hook;
    exit_signal_hook = cmovie_keep_at_signal;
    if (running_kind != front_end_kind::curses) install_exit_signal_handlers();
    OSTVALE_SYS = "win";
    OSTVALE_KEYBOARD = "0";
    init_game();
    // The preference files have set the colours: the news screen already shows them.
    react_colours();
    terminal.take_every_key();
    prt("", 23, 0);
    prt("[Press any key to proceed]", 23, 27);
    Term_refresh();
    inkey();
    front_end_ready = TRUE;
    open_savefile_arg(options.savefile.c_str());
    game_started = TRUE;
    play_game(false);
}
