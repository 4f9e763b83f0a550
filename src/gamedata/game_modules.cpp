// Choosing and setting up the game module.
#include "gamedata/game_modules.h"

#include <cstring>
#include <string>

#include "foundation/colors.h"
#include "foundation/exits.h"
#include "foundation/files.h"
#include "foundation/format.h"
#include "foundation/hooks.h"
#include "foundation/inkey.h"
#include "foundation/memory.h"
#include "foundation/script_host.h"
#include "foundation/term.h"
#include "gamedata/file_paths.h"
#include "gamedata/options.h"
#include "gamedata/pref_file.h"
#include "gamedata/raw_cache.h"
#include "interface/savefile_names.h"
#include "script/binding.h"

// Picks the game module to play and applies its settings. choose_game_module opens the script
// host, registers the functions that module scripts call, runs the two module scripts and asks
// them for the number of modules. One module is taken at once, while several go through a menu
// that redraws after each key until a module is picked. The chosen module is then initialised by
// its script, and setup_game_module copies its level limit, death dungeon and version into the
// globals here.
char* game_module = nullptr;
s32 max_plev = 50;
s32 DUNGEON_DEATH = 0;
s32 module_version[3];
char program_title[PROGRAM_TITLE_SIZE];

namespace {

struct module_folder {
    const char* name;
    char** variable;
};

// The folders a module may replace. The modules folder itself is not among them, so the base that
// module_reset_dir builds on stays put.
const module_folder module_folders[] = {
    {"apex", &OSTVALE_DIR_APEX},   {"bone", &OSTVALE_DIR_BONE}, {"cmov", &OSTVALE_DIR_CMOV},
    {"core", &OSTVALE_DIR_CORE},   {"dngn", &OSTVALE_DIR_DNGN}, {"data", &OSTVALE_DIR_DATA},
    {"edit", &OSTVALE_DIR_EDIT},   {"file", &OSTVALE_DIR_FILE}, {"help", &OSTVALE_DIR_HELP},
    {"info", &OSTVALE_DIR_INFO},   {"note", &OSTVALE_DIR_NOTE}, {"scpt", &OSTVALE_DIR_SCPT},
    {"patch", &OSTVALE_DIR_PATCH}, {"pref", &OSTVALE_DIR_PREF}, {"user", &OSTVALE_DIR_USER},
    {"xtra", &OSTVALE_DIR_XTRA},   {"save", &OSTVALE_DIR_SAVE},
};

#define MODULE_MENU_ROW 10
#define MODULE_DESC_ROW 5
#define MODULE_DESC_LINES 5

// The remainder in C++ takes the sign of a, so a negative one is moved up by n: -3 with n = 6
// gives 3. n must not be 0.
int true_modulo(int a, int n) {
    int m = a % n;
    return m < 0 ? m + n : m;
}

s32 module_count() {
    s32 n = 0;
    if (!call_lua("max_modules", "", "d", &n)) return 0;
    return n;
}

// A failed call and a nil result both give an empty text. The result is copied, so callers hold no
// pointer into the script's memory.
std::string module_text(const char* function, int i) {
    const char* text = nullptr;
    if (!call_lua(function, "d", "s", i, &text) || !text) return "";
    return text;
}

void show_module_description(int c) {
    std::string desc = module_text("get_module_desc", c);
    size_t start = 0;
    // Shows at most five lines and drops the rest. start may equal the size, which happens after a
    // closing newline and gives one last empty line.
    for (int line = 0; line < MODULE_DESC_LINES && start <= desc.size(); line++) {
        size_t end = desc.find('\n', start);
        std::string text = desc.substr(start, end == std::string::npos ? std::string::npos : end - start);
        Term_putstr(0, MODULE_DESC_ROW + line, -1, TERM_YELLOW, text.c_str());
        if (end == std::string::npos) break;
        start = end + 1;
    }
}

// Rows past the bottom of the screen and labels past the 52 letters are the terminal's to clip.
void show_module_menu(int c, int n) {
    Term_clear();
    Term_putstr(12, 1, -1, TERM_YELLOW, "Welcome to Vyre, you must select a module to play,");
    Term_putstr(13, 2, -1, TERM_YELLOW, "either Vyre official module or third party ones.");
    Term_putstr(3, 4, -1, TERM_WHITE, "Press 8/2/4/6 to move, Return to select and Esc to quit.");
    for (int i = 0; i < n; i++) {
        // Entries 0-25 get a-z and 26-51 get A-Z, the same mapping module_menu_pick reverses:
        // entry 30 is labelled E.
        char letter = char((i > 25 ? 'A' : 'a') + i % 26);
        std::string name = module_text("get_module_name", i);
        char label[40];
        if (i == c)
            format_into(label, sizeof(label), "%c%c%c %s", '[', letter, ']', name.c_str());
        else
            format_into(label, sizeof(label), "%c%c%c %s", ' ', letter, ')', name.c_str());
        // Four entries to a row, 20 columns apart: entry 5 stands at column 20, row 11. The up and
        // down keys move by 4 to match.
        Term_putstr(20 * (i % 4), MODULE_MENU_ROW + i / 4, -1, i == c ? TERM_L_BLUE : TERM_WHITE, label);
    }
    show_module_description(c);
    Term_refresh();
}

int run_module_menu(int n) {
    process_pref_file("pref.prf");
    int c = 0;
    for (;;) {
        show_module_menu(c, n);
        char key = inkey();
        if (key == KEY_ESCAPE) quit(nullptr);
        // Picking is tried before moving. The two cannot clash, as letters and Return pick while
        // digits move.
        int picked = module_menu_pick(c, n, key);
        if (picked >= 0) return picked;
        c = module_menu_move(c, n, key);
    }
}

// A text argument, refused (nil too) with the binding's own error form, as the packages' functions are.
const char* module_text_arg(lua_State* L, int pos, const char* function) {
    bind_failure fail;
    if (!bind_test_text(L, pos, false, &fail)) bind_function_error(L, function, fail);
    if (lua_isnil(L, pos)) bind_function_error(L, function, bind_failure{pos, "nil", "string"});
    return lua_tostring(L, pos);
}

int module_reset_dir_fn(lua_State* L) {
    const char* dir = module_text_arg(L, 1, "module_reset_dir");
    const char* path = module_text_arg(L, 2, "module_reset_dir");
    // The script gets the new path back, or nil when the folder name is not in the table.
    const char* result = module_reset_dir(dir, path);
    if (result)
        lua_pushstring(L, result);
    else
        lua_pushnil(L);
    return 1;
}

int add_hook_script_fn(lua_State* L) {
    int event = int(luaL_checkinteger(L, 1));
    const char* script = module_text_arg(L, 2, "add_hook_script");
    const char* name = module_text_arg(L, 3, "add_hook_script");
    add_hook_script(event, script, name);
    return 0;
}

} // namespace

// Up and down step by a row of four and wrap by modulo, so the column can change: with 6 modules,
// down from 4 gives 2. Left and right wrap between the first and last entries. n must be at least
// 1, which choose_game_module ensures before the menu runs.
int module_menu_move(int c, int n, char key) {
    switch (key) {
    case '2':
        return true_modulo(c + 4, n);
    case '8':
        return true_modulo(c - 4, n);
    case '4':
        return c == 0 ? n - 1 : c - 1;
    case '6':
        return c >= n - 1 ? 0 : c + 1;
    default:
        return c;
    }
}

int module_menu_pick(int c, int n, char key) {
    int i = -1;
    if (key == '\r' || key == '\n')
        i = c;
    else if (key >= 'a' && key <= 'z')
        i = key - 'a';
    else if (key >= 'A' && key <= 'Z')
        i = key - 'A' + 26;
    // A letter beyond the last module picks nothing: with 3 modules, 'd' gives 3 and so -1. The
    // menu then stays where it is.
    return i >= 0 && i < n ? i : -1;
}

// Points one folder variable at the module's own copy: "edit" with path "foo" becomes the modules
// folder, then "foo", then "edit". The returned text belongs to the variable and lasts until that
// folder is set again. An unknown name changes nothing and gives null.
const char* module_reset_dir(const char* dir, const char* path) {
    for (const module_folder& folder : module_folders) {
        if (std::strcmp(folder.name, dir) != 0) continue;
        char text[1024];
        format_into(text, sizeof(text), "%s%s%s%s%s", OSTVALE_DIR_MODULES ? OSTVALE_DIR_MODULES : "",
                    PATH_SEP, path, PATH_SEP, dir);
        string_release(*folder.variable);
        *folder.variable = string_dup(text);
        return *folder.variable;
    }
    return nullptr;
}

void module_script_bindings() {
    lua_State* L = script_host_state();
    lua_register(L, "module_reset_dir", module_reset_dir_fn);
    lua_register(L, "add_hook_script", add_hook_script_fn);
    // Gives scripts the event number to pass to add_hook_script.
    lua_pushinteger(L, HOOK_INIT_GAME);
    lua_setglobal(L, "HOOK_INIT_GAME");
}

void choose_game_module() {
    use_color = TRUE;
    script_host_open();
    // Done before the scripts run, so that they find these names defined.
    module_script_bindings();
    vyre_dofile_anywhere(OSTVALE_DIR_MODULES, "mods_aux.lua", true);
    vyre_dofile_anywhere(OSTVALE_DIR_MODULES, "modules.lua", true);
    s32 n = module_count();
    // With no module (a missing or failing list) there is nothing to choose from or to play.
    if (n < 1) quit("No game module is installed: the modules folder has no usable module list.");
    // The index counts from 0, in the menu and in the script calls alike.
    int i = n == 1 ? 0 : run_module_menu(n);
    call_lua("init_module", "d", "", i);
    std::string name = module_text("get_module_name", i);
    string_release(game_module);
    game_module = string_dup(name.c_str());
    setup_game_module();
}

void setup_game_module() {
    call_lua("assign_current_module", "s", "", game_module);
    call_lua("get_module_info", "s", "d", "max_plev", &max_plev);
    call_lua("get_module_info", "s", "d", "death_dungeon", &DUNGEON_DEATH);
    for (int k = 0; k < 3; k++) {
        // The script counts the version parts from 1, the array from 0.
        call_lua("get_module_info", "sd", "d", "version", k + 1, &module_version[k]);
        // The cache version keeps the low byte only, so 258 is stored as 2 and versions 256 apart
        // look the same to it.
        raw_cache_version[k] = byte(module_version[k] & 0xFF);
    }
    if (std::strcmp(game_module, "Vyre") != 0) {
        format_into(program_title, sizeof(program_title), "Dravel: %s", game_module);
        Term_xtra(TERM_XTRA_TITLE, 0);
    }
    set_savefile_path();
}
