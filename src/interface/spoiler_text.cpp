// The spoiler files' output: opening and finishing a file, the wrap buffer, and the small writers.
#include <cstring>

#include "foundation/durable_stream.h"
#include "foundation/files.h"
#include "foundation/format.h"
#include "foundation/messages.h"
#include "gamedata/file_paths.h"
#include "gamedata/game_modules.h"
#include "gamedata/object_info.h"
#include "interface/spoilers.h"
#include "objects/object_magic.h"

// Carries a spoiler from opening to commit through one global stream and one global wrap buffer,
// so only one file can be written at a time. spoiler_start must succeed before any writer is
// called, and spoiler_finish ends the run. Wrapped text waits in the buffer while the other
// writers print at once, so a line must be ended before they are used.
FILE* spoiler_file = nullptr;

namespace {

#define SPOILER_WRAP 75

durable_stream spoiler_stream;

struct wrap_buffer {
    char line[SPOILER_WRAP + 1];
    int len = 0;
    // Index of the latest blank in line, or -1 when there is none to break at.
    int last_blank = -1;
};
wrap_buffer spoiler_wrap;

void wrap_write_line(int n) {
    // The buffer has no terminating zero, so the precision n sets where printing stops.
    std::fprintf(spoiler_file, "%.*s\n", n, spoiler_wrap.line);
}

// Breaks the line before c: at its last blank when c is no blank, else whole; a blank never starts one.
void wrap_break(char c) {
    wrap_buffer& w = spoiler_wrap;
    if (c != ' ' && w.last_blank >= 0) {
        wrap_write_line(w.last_blank);
        // With 75 characters held and the last blank at 70, columns 0 to 69 are written and the 4
        // characters after the blank start the next line. A word without a blank before it is cut
        // at the full width instead.
        int rest = w.len - w.last_blank - 1;
        std::memmove(w.line, w.line + w.last_blank + 1, size_t(rest));
        w.len = rest;
    } else {
        wrap_write_line(w.len);
        w.len = 0;
    }
    w.last_blank = -1;
    for (int i = 0; i < w.len; i++)
        if (w.line[i] == ' ') w.last_blank = i;
}

void wrap_add(char c, bool forced) {
    wrap_buffer& w = spoiler_wrap;
    // A blank arriving at length 73 or 74 ends the line early. Breaking comes before storing,
    // which keeps the index inside the array.
    if (forced || w.len >= SPOILER_WRAP || (c == ' ' && w.len > SPOILER_WRAP - 3)) wrap_break(c);
    // This also drops the blank that stands for a newline, once the break has emptied the line.
    if (c == ' ' && w.len == 0) return;
    if (c == ' ') w.last_blank = w.len;
    w.line[w.len++] = c;
}

void wrap_end_paragraph() {
    wrap_buffer& w = spoiler_wrap;
    while (w.len > 0 && w.line[w.len - 1] == ' ')
        w.len--;
    if (w.len == 0)
        std::fputs("\n", spoiler_file);
    else
        std::fprintf(spoiler_file, "%.*s\n\n", w.len, w.line);
    w = wrap_buffer{};
}

} // namespace

void spoiler_out_chars(int n, char c) {
    for (int i = 0; i < n; i++)
        std::fputc(c, spoiler_file);
}

void spoiler_blank_lines(int n) {
    spoiler_out_chars(n, '\n');
}

void spoiler_underline(const char* text) {
    std::fprintf(spoiler_file, "%s\n", text);
    spoiler_out_chars(int(std::strlen(text)), '-');
    std::fputs("\n", spoiler_file);
}

void spoiler_wrap_text(const char* text) {
    if (!text) {
        wrap_end_paragraph();
        return;
    }
    for (const char* s = text; *s; s++) {
        // Testing the value as a byte keeps characters above 127 from looking negative and being
        // blanked as control codes.
        byte b = byte(*s);
        bool forced = *s == '\n';
        char c = forced || b < 32 || b == 127 ? ' ' : *s;
        wrap_add(c, forced);
    }
}

const char* spoiler_colour_name(int colour) {
    static const char* const names[16] = {"xxx",   "White",   "Slate",  "Orange",  "Red",    "Green",
                                          "Blue",  "Umber",   "L.Dark", "L.Slate", "Violet", "Yellow",
                                          "L.Red", "L.Green", "L.Blue", "L.Umber"};
    return colour >= 0 && colour < 16 ? names[colour] : "Icky";
}

std::string spoiler_title(const char* what) {
    std::string module =
        format_shared("%s %ld.%ld.%ld%s", game_module ? game_module : "", long(module_version[0]),
                      long(module_version[1]), long(module_version[2]), "");
    // The text is replaced by hand and not used as a format, so just the first %s counts and a
    // title without one is returned unchanged.
    std::string out = what;
    size_t at = out.find("%s");
    if (at != std::string::npos) out.replace(at, 2, module);
    return out;
}

bool spoiler_start(const char* name) {
    char path[1024];
    path_build(path, sizeof(path), OSTVALE_DIR_USER, name);
    // Text a previous writer left unflushed is discarded here, since spoiler_finish doesn't write
    // it out.
    spoiler_wrap = wrap_buffer{};
    if (!durable_stream_open(&spoiler_stream, path)) {
        msg_print("Cannot create spoiler file.");
        return false;
    }
    spoiler_file = spoiler_stream.file;
    return true;
}

void spoiler_finish() {
    // Cleared before the commit, so the pointer doesn't outlast the open stream.
    spoiler_file = nullptr;
    if (durable_stream_commit(&spoiler_stream))
        msg_print("Successfully created a spoiler file.");
    else
        msg_print("Cannot close spoiler file.");
}

spoiler_state_keeper::spoiler_state_keeper() : power(forced_magic_power) {
    for (int i = 0; i < max_k_idx; i++) {
        aware.push_back(k_info[i].aware);
        know.push_back(k_info[i].know);
    }
    for (int i = 0; i < max_a_idx; i++)
        made.push_back(a_info[i].cur_num);
}

// Restores by index, so the kind and artifact counts must not have grown since construction.
spoiler_state_keeper::~spoiler_state_keeper() {
    for (int i = 0; i < max_k_idx; i++) {
        k_info[i].aware = aware[size_t(i)];
        k_info[i].know = know[size_t(i)];
    }
    for (int i = 0; i < max_a_idx; i++)
        a_info[i].cur_num = made[size_t(i)];
    forced_magic_power = power;
}
