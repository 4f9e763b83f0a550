// The screen dump writers: the main terminal's screen as an XHTML page or as help mark-up.
#include "interface/screen_dump_files.h"

#include <string>

#include "foundation/colors.h"
#include "foundation/durable_file.h"
#include "foundation/files.h"
#include "foundation/format.h"
#include "foundation/term.h"
#include "gamedata/file_paths.h"
#include "gamedata/game_modules.h"

namespace {

std::string colour_span(byte attr) {
    const byte* rgb = color_table[attr];
    return format_shared("<span style=\"color: #%02X%02X%02X\">", rgb[1], rgb[2], rgb[3]);
}

void append_escaped(std::string& out, char c) {
    switch (c) {
    case '<': out += "&lt;"; break;
    case '>': out += "&gt;"; break;
    case '&': out += "&amp;"; break;
    case '\0': out += ' '; break;
    default: out += c;
    }
}

// The rows as the terminal shows them, each cell's colour changed only where it differs from the last.
std::string xhtml_rows() {
    int w = 0, h = 0;
    Term_get_size(&w, &h);
    std::string out = colour_span(TERM_WHITE) + "\n";
    byte current = TERM_WHITE;
    for (int y = 0; y < h; y++) {
        for (int x = 0; x < w; x++) {
            byte a = TERM_WHITE;
            char c = ' ';
            Term_peek_cell(x, y, &a, &c);
            if (a != current) {
                out += "</span>" + colour_span(a);
                current = a;
            }
            append_escaped(out, c);
        }
        out += "\n";
    }
    return out;
}

// Row y as the colour letter and the character of each cell.
std::string marked_row(int y, int w) {
    std::string out = "&&&&&";
    for (int x = 0; x < w; x++) {
        byte a = TERM_WHITE;
        char c = ' ';
        Term_peek_cell(x, y, &a, &c);
        out += COLOR_LETTERS[a & 15];
        out += c ? c : ' ';
    }
    return out + "\n";
}

bool write_user_file(const char* name, const std::string& text, char* path, int path_size) {
    char built[1024];
    path_build(built, sizeof(built), OSTVALE_DIR_USER, name);
    if (path) format_into(path, size_t(path_size), "%s", built);
    return durable_write_file(built, text.data(), text.size(), 0644) == 0;
}

} // namespace

bool screen_dump_helpfile(const char* name, char* path, int path_size) {
    int w = 0, h = 0;
    Term_get_size(&w, &h);
    std::string text;
    for (int y = 0; y < h; y++)
        text += marked_row(y, w);
    return write_user_file(name, text, path, path_size);
}

bool screen_dump_xhtml(const char* name, char* path, int path_size) {
    std::string page = "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\n"
                       "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\" \"DTD/xhtml1-strict.dtd\">\n"
                       "<html xmlns=\"http://www.w3.org/1999/xhtml\">\n<head>\n";
    page += format_shared("<meta name=\"GENERATOR\" content=\"%s %ld.%ld.%ld\"/>\n", game_module ? game_module : "",
                          long(module_version[0]), long(module_version[1]), long(module_version[2]));
    std::string title;
    for (const char* c = name; *c; c++)
        append_escaped(title, *c);
    page += "<title>" + title + "</title>\n";
    page += "</head>\n<body>\n<pre style=\"color: #ffffff; background-color: #000000; font-family: monospace\">\n";
    page += xhtml_rows();
    page += "</span>\n</pre>\n</body>\n</html>\n";
    return write_user_file(name, page, path, path_size);
}
