// Help mark-up to HTML: colour lines, anchors, pair lines, links, colour and hidden texts.
#include "interface/help_html.h"

#include <cstring>
#include <fstream>
#include <set>
#include <string>
#include <sys/stat.h>

#include "foundation/colors.h"
#include "foundation/durable_file.h"
#include "foundation/files.h"
#include "foundation/format.h"
#include "foundation/script_host.h"
#include "gamedata/file_paths.h"
#include "gamedata/name_lookup.h"
#include "interface/help_markup.h"
#include "interface/html_text.h"

namespace {

// Builds each HTML page in memory and writes it in one go. One html_run holds the settings, header
// and footer, and convert sends the input line by line through put_line, which picks the treatment
// by prefix and leaves in-line marks to put_text and put_link. With recurse set, put_link calls
// convert again while the outer page is still being built, so linked pages are finished first and
// the shared seen set ends the recursion.
struct html_settings {
    std::string file_ext, link_prefix, link_suffix;
};

// One conversion and the files it led to: each base is converted once, so files that link to each
// other end.
struct html_run {
    html_settings settings;
    std::string header, footer;
    bool recurse = false;
    std::set<std::string> seen;
};

std::string help_path(const std::string& name) {
    char path[1024];
    path_build(path, sizeof(path), OSTVALE_DIR_HELP, name.c_str());
    return path;
}

// Appends to text with every line ended by '\n', even a last line that lacked one; convert's loop
// depends on that. A file that cannot be opened leaves text as it was.
bool read_lines(const std::string& path, std::string* text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        *text += line + "\n";
    }
    return true;
}

std::string font(byte attr) {
    const byte* rgb = color_table[attr];
    return format_shared("<FONT COLOR=\"#%02X%02X%02X\">", rgb[1], rgb[2], rgb[3]);
}

byte letter_colour(char letter) {
    int a = color_char_to_attr(letter);
    return a < 0 ? TERM_WHITE : byte(a);
}

// The text of a mark from `i` to its closer or the line's end, a backslash showing the next character as
// it is; returns just past the closer.
int put_marked(std::string& out, const char* line, int i, char closer) {
    while (line[i] && line[i] != closer) {
        // The increment steps onto the escaped character, so in "a\]b]" the first bracket is text
        // and the second closes. A backslash at the line's end returns the terminator's index,
        // which keeps callers inside the string.
        if (line[i] == '\\' && !line[++i]) return i;
        html_append_char(out, line[i++]);
    }
    return line[i] ? i + 1 : i;
}

// Each cell opens a new colour only where the colour changes.
void put_pairs(std::string& out, const char* line) {
    byte current = letter_colour(line[5]);
    out += font(current);
    // Cells are pairs of letter and character from index 5, and a letter left without its
    // character is dropped. "&&&&&rArB" puts A and B in one FONT element.
    for (int i = 5; line[i] && line[i + 1]; i += 2) {
        byte a = letter_colour(line[i]);
        if (a != current) out += "</FONT>" + font(a);
        current = a;
        html_append_char(out, line[i + 1]);
    }
    out += "</FONT>";
}

bool convert(html_run& run, const std::string& base, const std::string& ext, bool overwrite);

// A name that could lead out of the help folder is never converted.
bool help_name_safe(const std::string& name) {
    return !name.empty() && name.find_first_of("/\\") == std::string::npos &&
           name.find("..") == std::string::npos;
}

// The link's file split at its first '.'; a name without one has no extension.
int put_link(html_run& run, std::string& out, const char* line, const markup_link& link) {
    std::string file = link.file;
    size_t dot = file.find('.');
    std::string name = file.substr(0, dot);
    std::string ext = dot == std::string::npos ? "" : file.substr(dot + 1);
    const html_settings& s = run.settings;
    out += "<A HREF=\"" + s.link_prefix + name + "." + s.file_ext + s.link_suffix;
    if (link.anchor) out += "#" + std::to_string(link.anchor);
    out += "\">";
    int end = put_marked(out, line, link.text_at, ']');
    out += "</A>";
    // The result is ignored: a linked page that exists already or cannot be written does not
    // affect this one. Overwrite is false here even when the first page was converted with it.
    if (run.recurse && help_name_safe(name)) convert(run, name, ext, false);
    return end;
}

void put_text(html_run& run, std::string& out, const char* line, int i) {
    while (line[i]) {
        markup_link link;
        if (!std::strncmp(line + i, "*****", 5) && markup_parse_link(line, i, &link)) {
            i = put_link(run, out, line, link);
        } else if (!std::strncmp(line + i, "[[[[[", 5) && line[i + 5]) {
            out += font(letter_colour(line[i + 5]));
            i = put_marked(out, line, i + 6, ']');
            out += "</FONT>";
        } else {
            html_append_char(out, line[i++]);
        }
    }
}

void put_line(html_run& run, std::string& out, const char* line) {
    switch (markup_line_prefix(line)) {
    case markup_prefix::link_colours:
        // No newline is added for this prefix or for an anchor, so neither leaves an empty row in
        // the page.
        return;
    case markup_prefix::anchor:
        out += format_shared("<A NAME=\"%d\"></A>", markup_number(line + 5));
        return;
    case markup_prefix::pairs:
        put_pairs(out, line);
        break;
    case markup_prefix::colour:
        out += font(letter_colour(line[5]));
        // A bare "#####" has its terminator at index 5, so starting at 6 would read past the line.
        put_text(run, out, line, line[5] ? 6 : 5);
        out += "</FONT>";
        break;
    case markup_prefix::none:
        put_text(run, out, line, 0);
        break;
    }
    out += "\n";
}

std::string header_for(const std::string& header, const std::string& base) {
    std::string out;
    size_t from = 0;
    while (from < header.size()) {
        size_t end = header.find('\n', from);
        std::string line = header.substr(from, end - from);
        size_t t = line.find("%t");
        if (t != std::string::npos) line.replace(t, 2, base);
        out += line + "\n";
        from = end == std::string::npos ? header.size() : end + 1;
    }
    return out;
}

bool convert(html_run& run, const std::string& base, const std::string& ext, bool overwrite) {
    std::string output = help_path(base + "." + run.settings.file_ext);
    struct stat st;
    // Recorded before the input is read, so a file linking to itself stops here. The key has no
    // extension because a.txt and a.hlp would both produce the same page.
    if (!run.seen.insert(base).second) return false;
    if (!overwrite && stat(output.c_str(), &st) == 0) return false;
    std::string input;
    if (!read_lines(help_path(ext.empty() ? base : base + "." + ext), &input)) return true;
    std::string page = header_for(run.header, base);
    size_t from = 0;
    while (from < input.size()) {
        size_t end = input.find('\n', from);
        put_line(run, page, input.substr(from, end - from).c_str());
        // Every line in input ends with '\n', so end is never npos; without that, end + 1 would
        // wrap to 0 and the loop would never finish.
        from = end + 1;
    }
    page += run.footer;
    return durable_write_file(output.c_str(), page.data(), page.size(), 0644) == 0;
}

} // namespace

bool help_file_to_html(const char* header, const char* footer, const char* base, const char* ext,
                       bool overwrite, bool recurse) {
    html_run run;
    // def.aux has to run first: it sets the values the three calls below read back.
    vyre_dofile_anywhere(OSTVALE_DIR_HELP, "def.aux", true);
    run.settings.file_ext = string_exec_lua("return file_ext");
    run.settings.link_prefix = string_exec_lua("return link_prefix");
    run.settings.link_suffix = string_exec_lua("return link_suffix");
    // A header or footer that cannot be read stays empty, and the page is made without it.
    read_lines(help_path(header), &run.header);
    read_lines(help_path(footer), &run.footer);
    run.recurse = recurse;
    return convert(run, base, ext, overwrite);
}
