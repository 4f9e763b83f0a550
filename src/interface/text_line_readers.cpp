// Lines picked from the module's text files: a random line of a counted file, a numbered line, and a
// random line of a monster race's section; and the empty signal hooks used around saving.
#include "interface/text_line_readers.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "foundation/files.h"
#include "foundation/messages.h"
#include "foundation/random.h"
#include "game/game_state.h"
#include "gamedata/file_paths.h"
#include "gamedata/options.h"
#include "monsters/monster_type.h"

namespace {

// Counts come from module files: a negative or absurd count is no count.
#define TEXT_LINE_MAX_COUNT 100000

struct text_file {
    FILE* f = nullptr;
    explicit text_file(const char* path) : f(text_file_open(path, "r")) {}
    ~text_file() {
        if (f) text_file_close(f);
    }
    // The next line cut to size characters; false at the end of the file.
    bool line(char* buf, size_t size) { return text_file_getline(f, buf, size) == 0; }
};

void announce_file(const char* file) {
    if (wizard && cheat_xtra) msg_print(file);
}

int parse_count(const char* text) {
    long n = std::strtol(text, nullptr, 10);
    return n > 0 && n <= TEXT_LINE_MAX_COUNT ? (int)n : 0;
}

// Reads k further lines; the last of them stays in buf. False when the file ends first.
bool skip_lines(text_file& tf, char* buf, size_t size, int k) {
    for (int i = 0; i < k; i++)
        if (!tf.line(buf, size)) return false;
    return true;
}

} // namespace

int get_rnd_line(const char* file, char* out) {
    out[0] = '\0';
    announce_file(file);
    char path[1024];
    path_build(path, sizeof(path), OSTVALE_DIR_FILE, file);
    text_file tf(path);
    if (!tf.f) return -1;
    char buf[81];
    if (!tf.line(buf, sizeof(buf))) return -1;
    int count = parse_count(buf);
    if (!count) return -1;
    if (!skip_lines(tf, buf, sizeof(buf), rand_div_int(count) + 1)) return -1;
    std::snprintf(out, TEXT_LINE_SIZE, "%s", buf);
    return 0;
}

char* get_line(const char* file, const char* directory, char* out, int n) {
    char path[1024];
    path_build(path, sizeof(path), directory, file);
    text_file tf(path);
    if (!tf.f || n < -1) return nullptr;
    char buf[81];
    if (!skip_lines(tf, buf, sizeof(buf), n + 2)) return nullptr;
    std::snprintf(out, TEXT_LINE_SIZE, "%s", buf);
    return out;
}

int get_rnd_race_line(const char* file, const monster_type* m, char* out) {
    out[0] = '\0';
    announce_file(file);
    char path[1024];
    path_build(path, sizeof(path), OSTVALE_DIR_FILE, file);
    text_file tf(path);
    if (!tf.f) return -1;
    char buf[91];
    for (;;) {
        if (!tf.line(buf, sizeof(buf))) return -1;
        if (buf[0] == 'N' && buf[1] == ':' && std::atoi(buf + 2) == m->r_idx) break;
    }
    do {
        if (!tf.line(buf, sizeof(buf))) return -1;
    } while (buf[0] == 'N');
    int count = parse_count(buf);
    if (m->monfear) {
        if (!skip_lines(tf, buf, sizeof(buf), count + 1)) return -1;
        count = parse_count(buf);
    }
    if (!count) return -1;
    int r = rand_div_int(count);
    if (wizard && cheat_xtra) msg_printf("Line number %d", r);
    if (!skip_lines(tf, buf, sizeof(buf), r + 1)) return -1;
    std::snprintf(out, TEXT_LINE_SIZE, "%s", buf);
    return 0;
}

void stop_signals_ignore() {}
void stop_signals_restore() {}
void signals_setup() {}
