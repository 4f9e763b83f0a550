// Reading preference files: the folder order, skipped lines, conditions, includes and error reports.
#include "gamedata/pref_file.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "foundation/files.h"
#include "foundation/messages.h"
#include "gamedata/file_paths.h"
#include "gamedata/pref_lines.h"

namespace {

// How many files are being read, the outermost one included.
int pref_depth = 0;

bool pref_line_is_blank(const char* line) {
    return !line[0] || std::isspace(static_cast<unsigned char>(line[0])) || line[0] == '#';
}

FILE* pref_file_open(const char* name) {
    char path[PREF_LINE_MAX];
    const char* const folders[] = {OSTVALE_DIR_USER, OSTVALE_DIR_PREF};
    for (const char* folder : folders) {
        path_build(path, sizeof path, folder, name);
        if (file_not_regular(path)) {
            msg_printf("Ignoring '%s': it is not a regular file.", path);
            return nullptr;
        }
        if (FILE* file = text_file_open(path, "r")) return file;
    }
    return nullptr;
}

// A "?:" line's verdict: only the value "0" skips what follows.
bool pref_condition_skips(char* expression) {
    char end = '\0';
    return pref_expression(&expression, &end) == "0";
}

// An include line read from a file: its file's result is ignored, but an include nested past the
// limit is refused as a bad line.
int pref_include(const char* name) {
    if (pref_depth >= PREF_INCLUDE_MAX) return 1;
    process_pref_file(name);
    return 0;
}

// The lines of one open file; 0 or the first error code, shown with where it happened.
int pref_file_read(FILE* file, const char* name) {
    char line[PREF_LINE_MAX];
    char original[PREF_LINE_MAX];
    bool skipping = false;
    for (int number = 0; text_file_getline(file, line, sizeof line) == 0; number++) {
        if (pref_line_is_blank(line)) continue;
        if (line[0] == '?' && line[1] == ':') {
            skipping = pref_condition_skips(line + 2);
            continue;
        }
        if (skipping) continue;
        std::memcpy(original, line, sizeof line);
        int err = (line[0] == '%' && line[1] == ':') ? pref_include(line + 2) : process_pref_line(line);
        if (err) {
            msg_printf("Error %d in line %d of file '%s'.", err, number, name);
            msg_printf("Parsing '%s'", original);
            return err;
        }
    }
    return 0;
}

} // namespace

int process_pref_file(const char* name) {
    // So that a file including itself ends.
    if (pref_depth >= PREF_INCLUDE_MAX) return 1;
    FILE* file = pref_file_open(name);
    if (!file) return -1;
    pref_depth++;
    int err = pref_file_read(file, name);
    pref_depth--;
    text_file_close(file);
    return err;
}

int process_pref_line(char* line) {
    if (pref_line_is_blank(line)) return 0;
    if (line[1] != ':') return 1;
    if (line[0] == '%') return process_pref_file(line + 2);
    pref_line_handler handler = pref_line_handler_for(line[0]);
    return handler ? handler(line + 2) : 1;
}
