// The list of saved characters ("global.svg" in the save folder): one line per character, the game module
// and "@", '1' alive or '0' dead, the savefile name and "@", then a description.
#include "player/savefile_list.h"

#include <cstdio>
#include <algorithm>
#include <cstring>

#include "foundation/durable_file.h"
#include "foundation/files.h"
#include "foundation/format.h"
#include "game/game_state.h"
#include "gamedata/file_paths.h"
#include "gamedata/game_modules.h"
#include "gamedata/name_lookups.h"
#include "gamedata/player_info.h"
#include "interface/savefile_names.h"
#include "player/player_type.h"

savefile_entry savefile_list[SAVEFILE_LIST_MAX];
int savefile_list_count;
std::vector<std::string> savefile_list_extra;

static void copy_field(char* out, size_t size, const char* from, size_t len) {
    len = std::min(len, size - 1);
    std::memcpy(out, from, len);
    out[len] = 0;
}

// One line into an entry; false for a line that names no usable savefile.
static bool parse_entry(const char* line, savefile_entry& e) {
    e = savefile_entry{};
    const char* first = std::strchr(line, '@');
    const char* second = first ? std::strchr(first + 1, '@') : nullptr;
    const char* state = line;
    if (second) {
        copy_field(e.module, sizeof(e.module), line, size_t(first - line));
        state = first + 1;
    } else {
        std::strcpy(e.module, "Vyre");
        second = first;
    }
    if (!*state) return false;
    e.alive = *state == '1';
    const char* name = state + 1;
    size_t name_len = second ? size_t(second - name) : std::strlen(name);
    if (name_len >= sizeof(e.name)) return false;
    copy_field(e.name, sizeof(e.name), name, name_len);
    if (second) copy_field(e.desc, sizeof(e.desc), second + 1, std::strlen(second + 1));
    return savefile_name_ok(e.name);
}

// Whether the entry's savefile can be opened for reading, by the path the game itself would use.
static bool savefile_exists(const char* name) {
    char path[SAVEFILE_PATH_SIZE];
    savefile_path_for(name, path, sizeof(path));
    FILE* f = std::fopen(path, "rb");
    if (f) std::fclose(f);
    return f != nullptr;
}

static void list_path(char* out, size_t size) {
    path_build(out, size, OSTVALE_DIR_SAVE ? OSTVALE_DIR_SAVE : "", SAVEFILE_LIST_FILE);
}

int load_savefile_list() {
    savefile_list_count = 0;
    savefile_list_extra.clear();
    char path[1024];
    list_path(path, sizeof(path));
    FILE* f = text_file_open(path, "r");
    if (!f) return 0;
    char line[1024];
    while (text_file_getline(f, line, sizeof(line)) == 0) {
        savefile_entry e;
        if (!parse_entry(line, e) || !savefile_exists(e.name)) continue;
        if (savefile_list_count < SAVEFILE_LIST_MAX)
            savefile_list[savefile_list_count++] = e;
        else
            savefile_list_extra.push_back(line);
    }
    text_file_close(f);
    return savefile_list_count;
}

// The current character's line: its savefile as named (savefile_base is the cleaned form), and the
// description "<name>, the <race> <specialty> is alive".
static std::string current_entry_line() {
    const char* spec = spec_ptr && spec_ptr->title && c_name ? c_name + spec_ptr->title : "";
    return format_shared("%s@%c%s@%s, the %s %s is %s\n", game_module ? game_module : "",
                         player_dead ? '0' : '1', savefile_file_name(), player_name,
                         get_player_race_name(player->prace, player->pracem), spec,
                         player_dead ? "dead" : "alive");
}

static bool is_current(const char* name) {
    return std::strcmp(name, savefile_file_name()) == 0;
}

void save_savefile_list() {
    load_savefile_list();
    std::string text = current_entry_line();
    for (int i = 0; i < savefile_list_count; i++) {
        const savefile_entry& e = savefile_list[i];
        if (is_current(e.name)) continue;
        text += format_shared("%s@%c%s@%s\n", e.module, e.alive ? '1' : '0', e.name, e.desc);
    }
    for (const std::string& line : savefile_list_extra) {
        savefile_entry e;
        if (parse_entry(line.c_str(), e) && is_current(e.name)) continue;
        text += line + "\n";
    }
    char path[1024];
    list_path(path, sizeof(path));
    durable_write_file(path, text.data(), text.size(), 0644);
}
