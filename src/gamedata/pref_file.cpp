// Reading preference files: the folder order, skipped lines, conditions, includes and error reports.
#include "gamedata/pref_file.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "foundation/files.h"
#include "foundation/messages.h"
#include "gamedata/file_paths.h"
#include "gamedata/include_chain.h"
#include "gamedata/pref_lines.h"

namespace {

// The files being read, the outermost one included.
include_chain pref_chain;
static_assert(PREF_INCLUDE_MAX == INCLUDE_CHAIN_MAX);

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

// The file is read here, or refused: -1 when it cannot be opened, PREF_INCLUDE_REFUSED when it is
// already open on the chain or the chain is full, else what reading it returned.
const int PREF_INCLUDE_REFUSED = -2;
int pref_file_process(const char* name);

// An include line read from a file: its file's result is ignored, but a refused include is a bad
// line, so a file that includes itself ends at once.
int pref_include(const char* name) {
    return pref_file_process(name) == PREF_INCLUDE_REFUSED ? 1 : 0;
}

void pref_report(int err, int number, const char* name, const char* line) {
    msg_printf("Error %d in line %d of file '%s'.", err, number, name);
    msg_printf("Parsing '%s'", line);
}

// The lines of one open file; 0 or the first error code, shown with where it happened. A line too
// long to read is a bad line, as in the data files.
int pref_file_read(FILE* file, const char* name) {
    char line[PREF_LINE_MAX];
    char original[PREF_LINE_MAX];
    bool skipping = false;
    for (int number = 0;; number++) {
        int got = include_chain_getline(file, line, sizeof line);
        if (got > 0) break;
        if (got < 0) {
            pref_report(1, number, name, line);
            return 1;
        }
        if (pref_line_is_blank(line)) continue;
        if (line[0] == '?' && line[1] == ':') {
            skipping = pref_condition_skips(line + 2);
            continue;
        }
        if (skipping) continue;
        std::memcpy(original, line, sizeof line);
        int err = (line[0] == '%' && line[1] == ':') ? pref_include(line + 2) : process_pref_line(line);
        if (err) {
            pref_report(err, number, name, original);
            return err;
        }
    }
    return 0;
}

int pref_file_process(const char* name) {
    FILE* file = pref_file_open(name);
    if (!file) return -1;
    int err = PREF_INCLUDE_REFUSED;
    if (pref_chain.holds(file)) {
        msg_printf(INCLUDE_CHAIN_REFUSED, name);
    } else if (!pref_chain.push(file)) {
        msg_printf("'%s' is included past the %d files that may be open at once.", name, PREF_INCLUDE_MAX);
    } else {
        err = pref_file_read(file, name);
        pref_chain.pop();
    }
    text_file_close(file);
    return err;
}

} // namespace

int process_pref_file(const char* name) {
    int err = pref_file_process(name);
    return err == PREF_INCLUDE_REFUSED ? 1 : err;
}

int process_pref_line(char* line) {
    if (pref_line_is_blank(line)) return 0;
    if (line[1] != ':') return 1;
    if (line[0] == '%') return process_pref_file(line + 2);
    pref_line_handler handler = pref_line_handler_for(line[0]);
    return handler ? handler(line + 2) : 1;
}
