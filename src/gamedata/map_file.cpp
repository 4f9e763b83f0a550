// The map-file interpreter's file loop and its line kinds other than map and overworld rows.
#include "gamedata/map_file.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

#include "cave/cave_grid.h"
#include "cave/level_state.h"
#include "foundation/files.h"
#include "foundation/format.h"
#include "game/quests.h"
#include "gamedata/cave_info.h"
#include "gamedata/datafile.h"
#include "gamedata/line_numbers.h"
#include "gamedata/file_paths.h"
#include "gamedata/include_chain.h"
#include "gamedata/map_limits.h"
#include "gamedata/map_rows.h"
#include "gamedata/monster_info.h"
#include "gamedata/name_lookup.h"
#include "gamedata/object_info.h"
#include "gamedata/tokenize.h"
#include "player/player_type.h"

map_legend_type map_legend[MAP_LEGEND_SIZE];
int map_monsters_sleep = 1;
int map_mode;
bool map_measure_width;

namespace {

// The map files being read through includes; maps held in memory take no place on it.
include_chain map_chain;
static_assert(MAP_INCLUDE_DEPTH_MAX == INCLUDE_CHAIN_MAX);

// A file refused for its place on the chain gives this instead of a line's code.
const int MAP_INCLUDE_REFUSED = -2;
int map_file_process(const char* text, const char* name, int* y, int* x, int ymax, int xmax, bool reset);

void map_reset() {
    map_monsters_sleep = 1;
    for (int i = 0; i < MAP_LEGEND_SIZE; i++) {
        map_legend_type& e = map_legend[i];
        e.redefined = false;
        e.gate_x = e.gate_y = 0;
        e.defined = (i == ' ');
    }
}

// A legend field: "*" sets the random mark and the number after it (if any) is the value. FALSE for a
// number past 32 bits.
bool legend_field(const char* field, int mark, int* random, int* value) {
    if (mark && field[0] == '*') {
        *random |= mark;
        field++;
    }
    return read_leading_number(field, value);
}

// A fixed index must name a record of its array; 0 always passes (nothing of that kind).
bool index_ok(int value, int random, int count) {
    return random || value == 0 || (value > 0 && value < count);
}

int map_line_legend(char* fields) {
    char* zz[10];
    int num = tokenize(fields, 10, zz, ':', '/');
    if (num < 2) return 1;
    int symbol = static_cast<unsigned char>(zz[0][0]);
    if (symbol >= MAP_LEGEND_SIZE) return 1;

    map_legend_type e = map_legend[symbol];
    e.feature = e.monster = e.object = e.ego = e.artifact = e.trap = 0;
    e.info = e.special = e.random = e.mimic = 0;
    static const int marks[] = {0,
                                MAP_RANDOM_FEATURE,
                                0,
                                MAP_RANDOM_MONSTER,
                                MAP_RANDOM_OBJECT,
                                MAP_RANDOM_EGO,
                                MAP_RANDOM_ARTIFACT,
                                MAP_RANDOM_TRAP};
    int* targets[] = {nullptr, &e.feature, &e.info, &e.monster, &e.object, &e.ego, &e.artifact, &e.trap};
    for (int i = 1; i < num && i < 8; i++)
        if (!legend_field(zz[i], marks[i], &e.random, targets[i])) return 1;
    if (num > 8) {
        if (zz[8][0] == '"')
            e.special = std::max(0, quest_by_quoted_name(zz[8]));
        else if (!read_leading_number(zz[8], &e.special))
            return 1;
    }
    if (num > 9 && !read_leading_number(zz[9], &e.mimic)) return 1;

    // Map rows index the data arrays with these: refuse what is not a record.
    if (e.feature < 0 || e.feature >= max_f_idx || e.mimic < 0 || e.mimic >= max_f_idx) return 1;
    if (!index_ok(e.monster, e.random & MAP_RANDOM_MONSTER, max_r_idx)) return 1;
    if (!index_ok(e.object, e.random & MAP_RANDOM_OBJECT, max_k_idx)) return 1;
    if (!index_ok(e.artifact, e.random & MAP_RANDOM_ARTIFACT, max_a_idx)) return 1;

    e.defined = e.redefined = true;
    map_legend[symbol] = e;
    return 0;
}

int map_line_level_flags(char* names) {
    char* cursor = names;
    while (*cursor == ' ' || *cursor == '|')
        cursor++;
    for (char* word; (word = flag_line_next(&cursor)) != nullptr;)
        if (grab_dungeon_flag(&level_flags1, &level_flags2, word)) return 1;
    return 0;
}

// A P line: the player's place in a quest or special level, else the place to come back to.
int map_line_player(char* fields) {
    char* zz[3];
    if (tokenize(fields, 3, zz, ':', '/') != 2) return 0;
    int y = 0, x = 0;
    if (!read_leading_number(zz[0], &y) || !read_leading_number(zz[1], &x)) return 1;
    if (y < 0 || y >= MAX_HGT || x < 0 || x >= MAX_WID) return 1;
    if (player->inside_quest || (map_mode & MAP_MODE_PLACE_PLAYER)) {
        player->py = static_cast<s16>(y);
        player->px = static_cast<s16>(x);
    } else if (!player->oldpy && !player->oldpx) {
        player->oldpy = static_cast<s16>(y);
        player->oldpx = static_cast<s16>(x);
    }
    return 0;
}

// An include line: the file of the edit folder, same cursors, no reset; its result is ignored. A file
// already being read, or one past the depth, fails as a line, which stops only the file holding it.
int map_line_include(const char* name, int* y, int* x, int ymax, int xmax) {
    return map_file_process(nullptr, name, y, x, ymax, xmax, false) == MAP_INCLUDE_REFUSED ? 1 : 0;
}

void report_error(int code, int line_no, const char* name, const char* line) {
    data_file_message(format_shared("Error %d in line %d of file '%s'.", code, line_no, name));
    data_file_message(format_shared("Parsing '%s'", line));
}

struct map_source {
    const char* text;
    FILE* file;
    // 0 with a line, 1 at the end, -1 for a file line too long to read.
    int next(char* buf) {
        if (text) return text_buffer_getline(text, buf, MAP_LINE_SIZE) == 0 ? 0 : 1;
        return include_chain_getline(file, buf, MAP_LINE_SIZE);
    }
};

// Reads the lines; condition lines decide for the lines up to the next condition line.
int map_file_lines(map_source& src, const char* name, int* y, int* x, int ymax, int xmax) {
    char buf[MAP_LINE_SIZE];
    bool bypass = false;
    int xstart = *x;
    for (int line_no = 0;; line_no++) {
        int got = src.next(buf);
        if (got > 0) break;
        if (got < 0) {
            report_error(1, line_no, name, buf);
            return 1;
        }
        if (!buf[0] || std::isspace(static_cast<unsigned char>(buf[0])) || buf[0] == '#') continue;
        if (buf[0] == '?' && buf[1] == ':') {
            char* s = buf + 2;
            char f;
            bypass = evaluate_map_condition(&s, &f) == "0";
            continue;
        }
        if (bypass) continue;
        char line[MAP_LINE_SIZE];
        std::strcpy(line, buf);
        int err = (buf[0] == '%' && buf[1] == ':') ? map_line_include(buf + 2, y, x, ymax, xmax)
                                                   : process_map_line(buf, y, x, xstart, ymax, xmax);
        if (err) {
            report_error(err, line_no, name, line);
            return err;
        }
    }
    return 0;
}

} // namespace

namespace {

// Opens the named file of the edit folder: nullptr (with the message) when it cannot be opened.
FILE* map_file_open(const char* name) {
    char path[1024];
    path_build(path, sizeof path, OSTVALE_DIR_EDIT ? OSTVALE_DIR_EDIT : "", name);
    if (file_not_regular(path)) {
        data_file_message(format_shared("Cannot read file %s at %s: it is not a regular file.", name, path));
        return nullptr;
    }
    FILE* file = text_file_open(path, "r");
    if (!file) data_file_message(format_shared("Cannot find file %s at %s", name, path));
    return file;
}

// Refuses a file already on the include chain, or one past its depth, with a message.
bool map_file_enter(FILE* file, const char* name) {
    if (map_chain.holds(file)) {
        data_file_message(format_shared(INCLUDE_CHAIN_REFUSED, name));
        return false;
    }
    if (!map_chain.push(file)) {
        data_file_message(format_shared("'%s' is included past the %d files that may be open at once.", name,
                                        MAP_INCLUDE_DEPTH_MAX));
        return false;
    }
    return true;
}

int map_file_process(const char* text, const char* name, int* y, int* x, int ymax, int xmax, bool reset) {
    if (reset) map_reset();
    map_source src{text, nullptr};
    if (text) {
        text_buffer_getline(text, nullptr, 0);
        return map_file_lines(src, name, y, x, ymax, xmax);
    }
    src.file = map_file_open(name);
    if (!src.file) return -1;
    int err = MAP_INCLUDE_REFUSED;
    if (map_file_enter(src.file, name)) {
        err = map_file_lines(src, name, y, x, ymax, xmax);
        map_chain.pop();
    }
    text_file_close(src.file);
    return err;
}

} // namespace

int process_map_file(const char* text, const char* name, int* y, int* x, int ymax, int xmax, bool reset) {
    int err = map_file_process(text, name, y, x, ymax, xmax, reset);
    return err == MAP_INCLUDE_REFUSED ? 1 : err;
}

int process_map_line(char* line, int* y, int* x, int xstart, int ymax, int xmax) {
    if (!line[0] || line[1] != ':') return 1;
    char* fields = line + 2;
    switch (line[0]) {
    case '%':
        return map_line_include(fields, y, x, ymax, xmax);
    case 'N':
        return read_leading_number(fields, &map_monsters_sleep) ? 0 : 1;
    case 'F':
        return map_line_legend(fields);
    case 'f':
        return map_line_level_flags(fields);
    case 'D':
        return map_row(fields, y, x, xstart, xmax);
    case 'W':
        return map_line_overworld(fields, y);
    case 'P':
        return (map_mode & MAP_MODE_PLAYER) ? map_line_player(fields) : 0;
    case 'M':
        return map_line_limit(fields);
    default:
        return 1;
    }
}
