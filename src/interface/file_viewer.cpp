// The file viewer: opening, the index pass over links and anchors, the page drawn, and the keys.
#include "interface/file_viewer.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "foundation/colors.h"
#include "foundation/files.h"
#include "foundation/format.h"
#include "foundation/inkey.h"
#include "foundation/line_editor.h"
#include "foundation/messages.h"
#include "foundation/screen_save.h"
#include "foundation/screen_text.h"
#include "foundation/term.h"
#include "gamedata/file_paths.h"
#include "gamedata/game_modules.h"
#include "gamedata/name_lookup.h"
#include "interface/help_markup.h"

#define VIEWER_LINKS_MAX 1024
#define VIEWER_TEXT_MAX 80

namespace {

// One viewer's working block, released on every way out.
struct viewer_block {
    char path[1024] = "";
    char line[1024] = "";
    char finder[VIEWER_TEXT_MAX + 1] = "";
    char shower[VIEWER_TEXT_MAX + 1] = "";
    std::string caption;
    std::vector<markup_link> links;
    struct line_index {
        int line;
        markup_link link;
    };
    std::vector<line_index> link_lines;
    FILE* file = nullptr;
    int next = 0;  // lines read since the file was (re)opened
    int total = 0; // lines in the file
    int first = 0; // the first line shown
    int selected = 0;
    byte link_attr = TERM_ORANGE, selected_attr = TERM_YELLOW;
    int mode = 0;
    ~viewer_block() {
        if (file) std::fclose(file);
    }
};

// Only plain files: a FIFO or a device named through "Goto File" would hang the viewer or never end.
FILE* viewer_open_path(const char* path) {
    if (file_not_regular(path)) return nullptr;
    return text_file_open(path, "r");
}

// A name the help folders hold: relative, and never stepping up out of the folder. Help files and
// "Goto File" name files by hand, and the viewer is no way to read any file of the machine.
bool viewer_name_inside(const char* name) {
    if (!name[0] || std::strchr("/\\~", name[0])) return false;
    for (const char* part = name; *part;) {
        size_t n = std::strcspn(part, "/\\");
        if (n == 2 && part[0] == '.' && part[1] == '.') return false;
        part += n;
        if (*part) part++;
    }
    return true;
}

bool viewer_open_in(viewer_block* v, const char* dir, const char* caption_format, const char* name) {
    if (!viewer_name_inside(name)) return false;
    path_build(v->path, sizeof v->path, dir, name);
    v->file = viewer_open_path(v->path);
    if (!v->file) return false;
    v->caption = format_shared(caption_format, name);
    return true;
}

bool viewer_open(viewer_block* v, const char* name, const char* what) {
    if (what) {
        path_copy(v->path, sizeof v->path, name);
        v->file = viewer_open_path(v->path);
        if (v->file) {
            v->caption = what;
            return true;
        }
    }
    return viewer_open_in(v, OSTVALE_DIR_HELP, "Help file '%s'", name) ||
           viewer_open_in(v, OSTVALE_DIR_INFO, "Info file '%s'", name) ||
           viewer_open_in(v, OSTVALE_DIR_FILE, "File '%s'", name);
}

bool viewer_reopen(viewer_block* v) {
    if (v->file) std::fclose(v->file);
    v->file = viewer_open_path(v->path);
    v->next = 0;
    return v->file != nullptr;
}

bool viewer_getline(viewer_block* v) {
    if (text_file_getline(v->file, v->line, sizeof v->line)) return false;
    v->next++;
    return true;
}

// The index pass: the link colours, the anchor asked for, every link, and the line count.
void viewer_index(viewer_block* v, int line) {
    v->first = line >= 0 ? line : 0;
    for (int n = 0; viewer_getline(v); n++) {
        markup_prefix prefix = markup_line_prefix(v->line);
        if (prefix == markup_prefix::link_colours) {
            int a = color_char_to_attr(v->line[5]);
            if (a >= 0) v->link_attr = byte(a);
            int b = v->line[5] ? color_char_to_attr(v->line[6]) : -1;
            if (b >= 0) v->selected_attr = byte(b);
        } else if (prefix == markup_prefix::anchor) {
            if (line < 0 && markup_number(v->line + 5) == -line) v->first = n + 1;
        }
        for (const markup_link& link : markup_line_links(v->line)) {
            if (v->link_lines.size() >= VIEWER_LINKS_MAX) break;
            v->link_lines.push_back({n, link});
        }
    }
    v->total = v->next;
}

int viewer_page(int h) {
    return std::max(1, h - 4);
}

// The selected link moved into the lines shown from n.
void viewer_keep_link_in_view(viewer_block* v, int page) {
    int count = int(v->link_lines.size());
    if (!count) return;
    while (v->selected > 0 && v->link_lines[v->selected].line >= v->first + page)
        v->selected--;
    while (v->selected < count - 1 && v->link_lines[v->selected].line < v->first)
        v->selected++;
}

void viewer_draw_row(viewer_block* v, int row, int line_no) {
    markup_style style{v->link_attr, v->selected_attr, -1, v->shower};
    if (!v->link_lines.empty() && v->link_lines[v->selected].line == line_no)
        style.selected_at = v->link_lines[v->selected].link.at;
    std::vector<markup_cell> cells = markup_line_cells(v->line, style);
    for (int x = 0; x < int(cells.size()); x++)
        Term_putch(x, row, cells[x].attr, cells[x].ch);
}

// Fills rows 2 .. h - 3; with a search under way the first row is the first line holding its text.
// Returns false when the search found nothing on this page's way to the end.
bool viewer_fill(viewer_block* v, int page, bool* searching) {
    for (int k = 0; k < page && viewer_getline(v);) {
        int line_no = v->next - 1;
        markup_prefix prefix = markup_line_prefix(v->line);
        if (prefix == markup_prefix::link_colours) continue;
        if (*searching && k == 0) {
            if (!std::strstr(v->line, v->finder)) continue;
            *searching = false;
        }
        if (k == 0) v->first = line_no;
        if (prefix != markup_prefix::anchor) viewer_draw_row(v, k + 2, line_no);
        k++;
    }
    return !*searching;
}

void viewer_frame(viewer_block* v, int h, int page) {
    char header[1200];
    format_into(header, sizeof header, "[%s %ld.%ld.%ld, %s, Line %d/%d]", game_module ? game_module : "",
                long(module_version[0]), long(module_version[1]), long(module_version[2]), v->caption.c_str(),
                v->first, v->total);
    prt(header, 0, 0);
    if (v->total > page)
        prt("[Press 2, 8, 4, 6, /, =, #, %, backspace, or ESC to exit.]", h - 1, 0);
    else
        prt("[Press ESC to exit.]", h - 1, 0);
}

// Skips to the first line, reopening the file when it lies behind what was read; false when the file
// cannot be opened again.
bool viewer_seek(viewer_block* v) {
    if (v->first >= v->total) v->first = 0;
    if (v->first < v->next && !viewer_reopen(v)) return false;
    while (v->next < v->first && viewer_getline(v)) {
    }
    return true;
}

void viewer_scroll_to_link(viewer_block* v, int page) {
    int line = v->link_lines[v->selected].line;
    if (line < v->first)
        v->first = line;
    else if (line >= v->first + page)
        v->first = line - page;
}

// A prompt on the bottom row editing `buffer` (holding the default); false when abandoned.
bool viewer_ask(int h, const char* prompt, char* buffer, int len) {
    prt(prompt, h - 1, 0);
    return askfor_aux(buffer, len);
}

// The number typed, never below 0 nor past the int range.
int viewer_line_number(const char* text) {
    errno = 0;
    long n = std::strtol(text, nullptr, 10);
    if (n < 0) return 0;
    return n > INT_MAX ? INT_MAX : int(n);
}

enum class viewer_step : u8 { stay, back, escape };

viewer_step viewer_open_nested(const char* file, int line, int mode, bool follow_escape) {
    bool kept = show_file(file, nullptr, line, mode);
    return (!kept && follow_escape) ? viewer_step::escape : viewer_step::stay;
}

viewer_step viewer_link_key(viewer_block* v, char k) {
    for (const auto& entry : v->link_lines) {
        if (!entry.link.key || entry.link.key != k) continue;
        return viewer_open_nested(entry.link.file, -entry.link.anchor, v->mode, false);
    }
    ring_error_bell();
    return viewer_step::stay;
}

viewer_step viewer_move_link(viewer_block* v, int by, int page) {
    int count = int(v->link_lines.size());
    if (!count) return viewer_step::stay;
    v->selected = std::clamp(v->selected + by, 0, count - 1);
    viewer_scroll_to_link(v, page);
    return viewer_step::stay;
}

viewer_step viewer_key(viewer_block* v, char k, int h, int* search_from, bool* searching) {
    int page = viewer_page(h);
    switch (k) {
    case '?':
    case 8:
    case 127:
        return viewer_step::back;
    case KEY_ESCAPE:
        return viewer_step::escape;
    case '=':
        viewer_ask(h, "Show: ", v->shower, VIEWER_TEXT_MAX);
        return viewer_step::stay;
    case '/':
        if (viewer_ask(h, "Find: ", v->finder, VIEWER_TEXT_MAX) && v->finder[0]) {
            *search_from = v->first;
            std::strcpy(v->shower, v->finder);
            v->first++;
            *searching = true;
        }
        return viewer_step::stay;
    case '#': {
        char text[VIEWER_TEXT_MAX + 1] = "0";
        if (viewer_ask(h, "Goto Line: ", text, VIEWER_TEXT_MAX)) v->first = viewer_line_number(text);
        return viewer_step::stay;
    }
    case '%': {
        char name[VIEWER_TEXT_MAX + 1] = "help.hlp";
        if (!viewer_ask(h, "Goto File: ", name, VIEWER_TEXT_MAX)) return viewer_step::stay;
        if (!viewer_name_inside(name)) {
            msg_printf("'%s' is not a file of the help folders.", name);
            msg_print(nullptr);
            return viewer_step::stay;
        }
        return viewer_open_nested(name, 0, v->mode, true);
    }
    case '-':
        v->first = std::max(0, v->first - page);
        return viewer_step::stay;
    case '8':
        v->first = std::max(0, v->first - 1);
        return viewer_step::stay;
    case '2':
        v->first++;
        return viewer_step::stay;
    case ' ':
        v->first += page;
        return viewer_step::stay;
    case '6':
    case '\t':
        return viewer_move_link(v, 1, page);
    case '4':
        return viewer_move_link(v, -1, page);
    case '\r':
    case '\n': {
        if (v->link_lines.empty()) return viewer_step::stay;
        const markup_link& link = v->link_lines[v->selected].link;
        return viewer_open_nested(link.file, -link.anchor, v->mode, true);
    }
    default:
        return viewer_link_key(v, k);
    }
}

// The display loop; see show_file for the result.
bool viewer_run(viewer_block* v) {
    int search_from = 0;
    bool searching = false;
    for (;;) {
        Term_clear();
        int w = 0, h = 0;
        Term_get_size(&w, &h);
        int page = viewer_page(h);
        if (!viewer_seek(v)) return false;
        viewer_keep_link_in_view(v, page);
        if (!viewer_fill(v, page, &searching)) {
            ring_error_bell();
            v->first = search_from;
            searching = false;
            continue;
        }
        viewer_frame(v, h, page);
        viewer_step step = viewer_key(v, inkey(), h, &search_from, &searching);
        if (step == viewer_step::back) return true;
        if (step == viewer_step::escape) return false;
    }
}

} // namespace

bool show_file(const char* name, const char* what, int line, int mode) {
    if (!name) return true;
    auto v = std::make_unique<viewer_block>();
    v->mode = mode;
    if (!viewer_open(v.get(), name, what)) {
        // From inside a viewer the top row holds its caption, which the message would only half cover.
        prt("", 0, 0);
        msg_printf("Cannot open '%s'.", name);
        msg_print(nullptr);
        return true;
    }
    viewer_index(v.get(), line);
    return viewer_run(v.get());
}

void do_cmd_help() {
    screen_save();
    show_file("help.hlp", nullptr, 0, 0);
    screen_load();
}
