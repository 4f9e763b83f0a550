// Level description files: one shared line cursor, and the getters each reader asks.
#include "gamedata/level_desc.h"

#include <cstdlib>
#include <cstring>

#include "cave/level_state.h"
#include "foundation/files.h"
#include "foundation/format.h"
#include "gamedata/cave_info.h"
#include "gamedata/file_paths.h"
#include "gamedata/line_numbers.h"
#include "gamedata/name_lookup.h"
#include "gamedata/tokenize.h"

namespace {

// Number of the line last returned; -1 means from the start of the file.
int level_desc_cursor = -1;

// Gives 0 when the dungeon table is not loaded or the index lies outside it, so the file name then
// carries the plain dungeon level.
int current_mindepth() {
    if (!d_info || current_dungeon_idx < 0 || current_dungeon_idx >= max_d_idx) return 0;
    return d_info[current_dungeon_idx].mindepth;
}

// Rewinds the shared cursor before searching, so the single-line getters can be called in any
// order without one hiding lines from the next.
bool first_line(char letter, char* text) {
    char name[64];
    level_desc_file_name(name, sizeof name);
    level_desc_cursor = -1;
    return get_command(name, letter, text);
}

int first_number(char letter) {
    char text[LEVEL_DESC_LINE_SIZE];
    // A number past 32 bits is no number: the line counts as missing.
    s32 n = 0;
    return first_line(letter, text) && read_leading_number(text, &n) ? n : 0;
}

// The text getters leave the caller's buffer alone when the line is missing.
bool first_text(char letter, char* out) {
    char text[LEVEL_DESC_LINE_SIZE];
    if (!first_line(letter, text)) return false;
    // The copy has no bound of its own: out must hold LEVEL_DESC_LINE_SIZE characters.
    std::strcpy(out, text);
    return true;
}

} // namespace

bool get_command(const char* file, char letter, char* text) {
    char path[1024];
    path_build(path, sizeof path, OSTVALE_DIR_DNGN ? OSTVALE_DIR_DNGN : "", file);
    FILE* fp = text_file_open(path, "r");
    if (!fp) return false;
    char buf[LEVEL_DESC_LINE_SIZE];
    bool found = false;
    for (int line_no = 0; text_file_getline(fp, buf, sizeof buf) == 0; line_no++) {
        if (!buf[0] || buf[0] == '#' || line_no <= level_desc_cursor || buf[0] != letter) continue;
        // "B:12" gives "12". A letter alone gives an empty text, because buf + 2 would lie past
        // its terminator.
        format_into(text, LEVEL_DESC_LINE_SIZE, "%s", buf[1] ? buf + 2 : "");
        level_desc_cursor = line_no;
        found = true;
        break;
    }
    text_file_close(fp);
    return found;
}

void level_desc_file_name(char* out, int size) {
    // In dungeon 3 with a first level of 10, level 12 reads "dun3.2".
    format_into(out, size, "dun%d.%d", current_dungeon_idx, dun_level - current_mindepth());
}

int get_branch() {
    return first_number('B');
}

int get_fbranch() {
    return first_number('A');
}

int get_flevel() {
    return first_number('L');
}

bool get_dungeon_save(char* text) {
    return first_text('S', text);
}

bool get_dungeon_generator(char* text) {
    return first_text('G', text);
}

bool get_dungeon_special(char* text) {
    return first_text('U', text);
}

bool get_dungeon_name(char* text) {
    return first_text('N', text);
}

bool get_level_desc(char* text) {
    return first_text('D', text);
}

void get_level_flags() {
    char name[64];
    level_desc_file_name(name, sizeof name);
    // Rewound once, outside the loop: going through first_line each time would find the same F
    // line forever.
    level_desc_cursor = -1;
    char text[LEVEL_DESC_LINE_SIZE];
    while (get_command(name, 'F', text)) {
        char* cursor = text;
        while (*cursor == ' ' || *cursor == '|')
            cursor++;
        for (char* word; (word = flag_line_next(&cursor)) != nullptr;)
            if (grab_dungeon_flag(&level_flags1, &level_flags2, word)) return;
    }
}
