// The data-file reader: the include stack, the reading loop, record headers and display lines.
#include "gamedata/datafile.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "foundation/check.h"
#include "foundation/exits.h"
#include "foundation/files.h"
#include "foundation/format.h"
#include "gamedata/include_chain.h"
#include "gamedata/line_numbers.h"
#include "gamedata/name_lookup.h"

// Reads text data files line by line and hands the meaningful lines to a parser's handler.
// data_file_parse drives it: data_file_getline takes lines from the file on top of the include
// stack, data_file_push adds a file and data_file_pop returns to the one that included it. The
// stack, the folder, the counters and the last error are globals, so one parse runs at a time and
// a handler must not start another. Errors have to be recorded while the failing file is still on
// top.
s32 error_idx = -1;
s32 error_line = -1;
data_file_error_type data_file_error;
data_file_message_fn data_file_message_hook = nullptr;
void (*data_file_open_hook)(const char* name) = nullptr;

namespace {

struct include_entry {
    FILE* file;
    char name[DATA_FILE_NAME_SIZE];
    s32 lines;
};

include_entry include_stack[DATA_INCLUDE_MAX];
// -1 until the first data_file_begin; after that it never drops below 0, because data_file_pop
// leaves entry 0 alone.
int include_top = -1;
char include_dir[1024];

const char* const parse_error_names[] = {
    "parse error",
    "obsolete file",
    "missing record header",
    "non-sequential records",
    "invalid flag specification",
    "undefined directive",
    "out of memory",
};

void copy_name(char* out, const char* name) {
    format_into(out, DATA_FILE_NAME_SIZE, "%s", name ? name : "");
}

// The include names a module may use stay inside the edit folder: no absolute or home paths, no "..".
bool include_name_allowed(const char* name) {
    if (!name[0] || name[0] == '/' || name[0] == '~') return false;
    for (const char* s = name; *s;) {
        const char* end = std::strchr(s, '/');
        size_t len = end ? size_t(end - s) : std::strlen(s);
        // Only a whole component of two dots is refused: "a/../b" fails, while "a..b" and ".../b"
        // pass.
        if (len == 2 && s[0] == '.' && s[1] == '.') return false;
        if (!end) break;
        s = end + 1;
    }
    return true;
}

// Reads "%d.%d.%d" without the overflow of scanf: each number must have digits and fit an int.
bool version_numbers(const char* s) {
    for (int i = 0; i < 3; i++) {
        // The dot is tested before the second and third numbers only, so "1.2.3" passes and "1.2"
        // fails at the end of the text. Whatever follows the third number is not looked at.
        if (i > 0 && *s++ != '.') return false;
        s32 v = 0;
        if (!read_line_number(&s, &v)) return false;
    }
    return true;
}

void close_includes() {
    while (data_file_pop()) {
    }
}

} // namespace

const char* parse_error_name(int code) {
    if (code < 1 || code > int(N_ELEMENTS(parse_error_names))) return "unknown";
    return parse_error_names[code - 1];
}

void data_file_message(const char* text) {
    if (data_file_message_hook) {
        data_file_message_hook(text);
        return;
    }
    log_line(text);
}

void data_file_message_flush() {
    if (data_file_message_hook) data_file_message_hook(nullptr);
}

void data_file_begin(FILE* file, const char* name, const char* dir) {
    // Includes left open by an earlier parse are closed while include_top still counts them;
    // resetting it first would lose their handles.
    close_includes();
    include_top = 0;
    include_stack[0].file = file;
    copy_name(include_stack[0].name, name);
    include_stack[0].lines = 0;
    format_into(include_dir, sizeof(include_dir), "%s", dir ? dir : "");
}

// Takes the position from the top of the stack, so it must run before the includes are closed.
// Returning the code lets a caller record and return in one statement.
int data_file_fail(int code) {
    data_file_error.code = code;
    data_file_error.line = error_line;
    if (include_top >= 0) {
        copy_name(data_file_error.file, include_stack[include_top].name);
        data_file_error.file_line = include_stack[include_top].lines;
    } else {
        data_file_error.file[0] = '\0';
        data_file_error.file_line = 0;
    }
    return code;
}

// Each line raises two counters: the file's own, and the running one over all files. If the second
// line of an included file follows three lines of the main file, file_line is 2 and error_line is
// 4.
int data_file_getline(char* buffer, size_t size) {
    VYRE_ASSERT(include_top >= 0);
    while (true) {
        include_entry& top = include_stack[include_top];
        if (text_file_getline(top.file, buffer, size) == 0) {
            top.lines++;
            error_line++;
            return 0;
        }
        // The file layer ends an overlong line like the end of the file; telling them apart keeps the
        // rest of the file from being dropped without a word.
        if (!std::feof(top.file)) {
            top.lines++;
            error_line++;
            buffer[0] = '\0';
            data_file_fail(PARSE_ERROR_GENERIC);
            return -1;
        }
        // Once an included file is popped, the loop reads on in the file below, which still stands
        // just after its "<:" line.
        if (!data_file_pop()) return 1;
    }
}

// The file is one of those being read.
static bool include_is_open(FILE* file) {
    // Compares the files themselves rather than their names, so another spelling of an open file's
    // path is caught too. Entry 0 counts as well.
    file_identity id = file_identity_of(file);
    for (int i = 0; i <= include_top; i++)
        if (file_identity_same(file_identity_of(include_stack[i].file), id)) return true;
    return false;
}

int data_file_push(const char* name) {
    VYRE_ASSERT(include_top >= 0);
    // Nine included files open: the line is ignored, which also ends a chain of includes that loops.
    if (include_top >= DATA_INCLUDE_MAX - 1) return 0;
    char file_name[DATA_FILE_NAME_SIZE];
    copy_name(file_name, name);
    for (char* s = file_name; *s; s++) {
        if (*s == '\\') *s = '/';
    }
    // Checked after the backslashes have become slashes; otherwise "..\x" would pass as a single
    // component.
    if (!include_name_allowed(file_name)) return PARSE_ERROR_GENERIC;
    char path[1024];
    path_build(path, sizeof(path), include_dir, file_name);
    if (file_not_regular(path)) format_quit("Cannot open '%s' file: it is not a regular file.", name);
    FILE* file = text_file_open(path, "r");
    if (!file) format_quit("Cannot open '%s' file.", name);
    if (include_is_open(file)) {
        text_file_close(file);
        data_file_message(format_shared(INCLUDE_CHAIN_REFUSED, file_name));
        return PARSE_ERROR_GENERIC;
    }
    // Called only once the file is accepted, so a refused include is not reported.
    if (data_file_open_hook) data_file_open_hook(file_name);
    include_top++;
    include_stack[include_top].file = file;
    copy_name(include_stack[include_top].name, file_name);
    include_stack[include_top].lines = 0;
    return 0;
}

bool data_file_pop() {
    if (include_top < 1) return false;
    text_file_close(include_stack[include_top].file);
    include_stack[include_top].file = nullptr;
    include_top--;
    return true;
}

int data_file_include_depth() {
    return include_top < 1 ? 0 : include_top;
}

int data_file_parse(FILE* file, const char* name, const char* dir, char* buffer, const data_parser& parser) {
    error_idx = -1;
    error_line = -1;
    data_file_error = data_file_error_type{};
    data_file_begin(file, name, dir);
    bool version_seen = false;
    int err = 0;
    while (err == 0) {
        int got = data_file_getline(buffer, DATA_LINE_SIZE);
        if (got < 0) {
            // data_file_getline has already recorded the error at the right file, so it is not
            // recorded again here.
            close_includes();
            return data_file_error.code;
        }
        if (got > 0) break;
        char first = buffer[0];
        if (!first || first == '#') continue;
        // Skipped ahead of the colon and version checks, so these lines may have any form and may
        // even precede the version line.
        if ((parser.flags & DATA_SKIP_Q_T) && (first == 'Q' || first == 'T')) continue;
        if (buffer[1] != ':') {
            err = PARSE_ERROR_GENERIC;
        } else if (first == 'V') {
            // Only the form of the version is checked; its numbers are compared with nothing. The
            // flag lasts for the whole parse, so included files need no version line of their own.
            if (version_numbers(buffer + 2))
                version_seen = true;
            else
                err = PARSE_ERROR_OBSOLETE_FILE;
        } else if (!version_seen) {
            err = PARSE_ERROR_OBSOLETE_FILE;
        } else if (first == '<') {
            err = data_file_push(buffer + 2);
        } else {
            err = parser.line(buffer, parser.context);
        }
    }
    if (err) {
        data_file_fail(err);
        close_includes();
        return err;
    }
    // Reached by a file that is empty or holds nothing but skipped lines.
    if (!version_seen) return data_file_fail(PARSE_ERROR_OBSOLETE_FILE);
    return 0;
}

int data_file_record_header(char* text, int count, data_record_order order, data_record_header_type* out) {
    char* colon = std::strchr(text, ':');
    if (!colon) return PARSE_ERROR_GENERIC;
    char* name = colon + 1;
    if (!*name) return PARSE_ERROR_GENERIC;
    // Text that is no number reads as 0; a sign or a value beyond an int is out of range, never wrapped.
    s32 index = 0;
    if (!read_leading_number(text, &index) || index < 0 || index >= count) return PARSE_ERROR_OBSOLETE_FILE;
    // After record 5, another 5 fails in increasing order but reopens the record in non-decreasing
    // order, and 4 fails in both. The starting -1 lets record 0 through.
    if (order == DATA_ORDER_INCREASING && index <= error_idx) return PARSE_ERROR_NON_SEQUENTIAL_RECORDS;
    if (order == DATA_ORDER_NON_DECREASING && index < error_idx) return PARSE_ERROR_NON_SEQUENTIAL_RECORDS;
    // Must be worked out before error_idx takes the new index.
    out->reopened = (index == error_idx);
    out->index = int(index);
    out->name = name;
    error_idx = s32(index);
    return 0;
}

int data_file_glyph(const char* line, char* symbol, byte* attr, bool keep_star) {
    // Tested from left to right, so a short line stops the test at its terminator and nothing
    // beyond it is read.
    if (!line[0] || !line[1] || !line[2] || !line[3] || !line[4]) return PARSE_ERROR_GENERIC;
    int a = (keep_star && line[4] == '*') ? DATA_GLYPH_KEEP : color_char_to_attr(line[4]);
    if (a < 0) return PARSE_ERROR_GENERIC;
    *symbol = (keep_star && line[2] == '*') ? char(DATA_GLYPH_KEEP) : line[2];
    *attr = byte(a);
    return 0;
}
