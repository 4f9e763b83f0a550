// The screen dump writers: the main terminal's screen as an XHTML page or as help mark-up.
#include "interface/screen_dump_files.h"

#include <cstring>
#include <string>

#include "foundation/colors.h"
#include "foundation/durable_file.h"
#include "foundation/files.h"
#include "foundation/format.h"
#include "foundation/term.h"
#include "gamedata/file_paths.h"
#include "gamedata/game_modules.h"
#include "gamedata/name_lookup.h"
#include "interface/cmovie.h"
#include "interface/html_text.h"

namespace {

std::string colour_span(byte attr) {
    const byte* rgb = color_table[attr];
    return format_shared("<span style=\"color: #%02X%02X%02X\">", rgb[1], rgb[2], rgb[3]);
}

// The largest terminal a dump reads: the main terminal's cells fit in a byte of columns.
#define SCREEN_DUMP_ROW_MAX 256

// Control characters (a zero cell among them) would break the page and the mark-up's lines: blanks.
char dump_char(char c) {
    byte b = byte(c);
    return b < 32 || b == 127 ? ' ' : c;
}

void append_escaped(std::string& out, char c) {
    html_append_char(out, dump_char(c));
}

struct encoded_row {
    char letters[SCREEN_DUMP_ROW_MAX + 1];
    char chars[SCREEN_DUMP_ROW_MAX + 1];
    int width;
};

encoded_row encode(int y) {
    encoded_row r;
    r.width = cmovie_encode_row(y, r.letters, r.chars, sizeof(r.letters));
    return r;
}

int screen_height() {
    return term_windows[0] ? term_windows[0]->height : 0;
}

// The rows as the row encoder gives them, each cell's colour changed only where it differs from the last.
std::string xhtml_rows() {
    std::string out = colour_span(TERM_WHITE) + "\n";
    byte current = TERM_WHITE;
    for (int y = 0; y < screen_height(); y++) {
        encoded_row r = encode(y);
        for (int x = 0; x < r.width; x++) {
            byte a = byte(color_char_to_attr(r.letters[x]));
            if (a != current) {
                out += "</span>" + colour_span(a);
                current = a;
            }
            append_escaped(out, r.chars[x]);
        }
        out += "\n";
    }
    return out;
}

// Row y as the colour letter and the character of each cell.
std::string marked_row(int y) {
    encoded_row r = encode(y);
    std::string out = "&&&&&";
    for (int x = 0; x < r.width; x++) {
        out += r.letters[x];
        out += dump_char(r.chars[x]);
    }
    return out + "\n";
}

// The dump stays a file of the user folder: a name that could lead out of it is refused.
bool user_file_name_safe(const char* name) {
    return name[0] && !std::strpbrk(name, "/\\") && !std::strstr(name, "..");
}

bool write_user_file(const char* name, const std::string& text, char* path, int path_size) {
    char built[1024];
    path_build(built, sizeof(built), OSTVALE_DIR_USER, name);
    if (path) format_into(path, size_t(path_size), "%s", built);
    if (!user_file_name_safe(name)) return false;
    return durable_write_file(built, text.data(), text.size(), 0644) == 0;
}

} // namespace

bool screen_dump_helpfile(const char* name, char* path, int path_size) {
    std::string text;
    for (int y = 0; y < screen_height(); y++)
        text += marked_row(y);
    return write_user_file(name, text, path, path_size);
}

bool screen_dump_xhtml(const char* name, char* path, int path_size) {
    std::string page =
        "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\n"
        "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\" \"DTD/xhtml1-strict.dtd\">\n"
        "<html xmlns=\"http://www.w3.org/1999/xhtml\">\n<head>\n";
    page += format_shared("<meta name=\"GENERATOR\" content=\"%s %ld.%ld.%ld\"/>\n",
                          game_module ? game_module : "", long(module_version[0]), long(module_version[1]),
                          long(module_version[2]));
    std::string title;
    for (const char* c = name; *c; c++)
        append_escaped(title, *c);
    page += "<title>" + title + "</title>\n";
    page += "</head>\n<body>\n<pre style=\"color: #ffffff; background-color: #000000; font-family: "
            "monospace\">\n";
    page += xhtml_rows();
    page += "</span>\n</pre>\n</body>\n</html>\n";
    return write_user_file(name, page, path, path_size);
}
