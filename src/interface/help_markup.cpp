// Reading the help mark-up of one line into cells and links, every mark held to the line.
#include "interface/help_markup.h"

#include <climits>
#include <cstring>

#include "foundation/colors.h"
#include "gamedata/name_lookup.h"

namespace {

// Walks a raw line by index and turns its marks into coloured cells for drawing or into a list of
// links. Both jobs use text_start to skip a colour prefix and markup_parse_link to read a link,
// which in turn relies on marked_text to find the link's end. Nothing is kept between calls: a
// link is known by the raw offset of its mark, and markup_line_cells compares that offset with
// selected_at to draw the selected one.
bool starts_with(const char* s, const char* mark) {
    return std::strncmp(s, mark, std::strlen(mark)) == 0;
}

// The line's colour after a colour letter (an unknown or missing letter keeps it).
byte letter_attr(char letter, byte otherwise) {
    int a = color_char_to_attr(letter);
    return a < 0 ? otherwise : byte(a);
}

// The text of a link or colour mark from `i` to its closer (or the line's end); a backslash shows the
// next character as it is, and one at the line's end shows nothing. Returns just past the closer.
int marked_text(const char* line, int i, char closer, byte attr, std::vector<markup_cell>* out) {
    while (line[i] && line[i] != closer) {
        if (line[i] == '\\') {
            // i + 1 is the terminator here, not a place beyond it, so callers can go on reading
            // from the result.
            if (!line[i + 1]) return i + 1;
            i++;
        }
        out->push_back({attr, line[i]});
        i++;
    }
    return line[i] ? i + 1 : i;
}

// Compares shown characters exactly, case included, and ignores their colours, so a match may run
// across a mark. Null or empty show text changes nothing.
void highlight(std::vector<markup_cell>* cells, const char* show) {
    size_t n = show ? std::strlen(show) : 0;
    if (!n || cells->size() < n) return;
    for (size_t at = 0; at + n <= cells->size(); at++) {
        bool same = true;
        for (size_t j = 0; j < n && same; j++)
            same = (*cells)[at + j].ch == show[j];
        if (!same) continue;
        for (size_t j = 0; j < n; j++)
            (*cells)[at + j].attr = TERM_YELLOW;
        // Together with the loop's own step this moves past the whole match: "aa" in "aaa" colours
        // the first two cells and leaves the third.
        at += n - 1;
    }
}

void pair_cells(const char* line, std::vector<markup_cell>* out) {
    for (int i = 5; line[i] && line[i + 1]; i += 2)
        out->push_back({letter_attr(line[i], TERM_WHITE), line[i + 1]});
}

// Past the colour prefix: the letter, then the text from the line's 7th character.
int text_start(const char* line, byte* colour) {
    // Other lines leave colour untouched, so the caller must set it beforehand.
    if (markup_line_prefix(line) != markup_prefix::colour) return 0;
    *colour = letter_attr(line[5], *colour);
    return line[5] ? 6 : 5;
}

} // namespace

markup_prefix markup_line_prefix(const char* line) {
    if (starts_with(line, "#####")) return markup_prefix::colour;
    if (starts_with(line, "|||||")) return markup_prefix::link_colours;
    if (starts_with(line, "~~~~~")) return markup_prefix::anchor;
    if (starts_with(line, "&&&&&")) return markup_prefix::pairs;
    return markup_prefix::none;
}

int markup_number(const char* s) {
    long long n = 0;
    for (; *s >= '0' && *s <= '9'; s++) {
        n = n * 10 + (*s - '0');
        // Checked after each digit, so n never grows beyond ten times INT_MAX plus 9 and cannot
        // overflow.
        if (n > INT_MAX) return INT_MAX;
    }
    return int(n);
}

bool markup_parse_link(const char* line, int at, markup_link* out) {
    int i = at + 5;
    out->key = 0;
    if (line[i] == '/') {
        if (!line[i + 1]) return false;
        out->key = line[i + 1];
        i += 2;
    }
    const char* star = std::strchr(line + i, '*');
    if (!star) return false;
    int name_len = int(star - (line + i));
    if (name_len > MARKUP_LINK_NAME_MAX) name_len = MARKUP_LINK_NAME_MAX;
    std::memcpy(out->file, line + i, size_t(name_len));
    out->file[name_len] = '\0';
    const char* open = std::strchr(star + 1, '[');
    if (!open) return false;
    out->anchor = markup_number(star + 1);
    out->at = at;
    out->text_at = int(open - line) + 1;
    // The cells are thrown away; running marked_text here makes end follow the same backslash rule
    // as drawing.
    std::vector<markup_cell> ignored;
    out->end = marked_text(line, out->text_at, ']', 0, &ignored);
    return true;
}

std::vector<markup_link> markup_line_links(const char* line) {
    std::vector<markup_link> links;
    byte colour = TERM_WHITE;
    int i = text_start(line, &colour);
    for (const char* at = std::strstr(line + i, "*****"); at; at = std::strstr(at, "*****")) {
        markup_link link;
        if (markup_parse_link(line, int(at - line), &link)) {
            links.push_back(link);
            // Resuming at the link's end keeps a "*****" inside its text from being read as
            // another link.
            at = line + link.end;
        } else {
            at += 5;
        }
    }
    return links;
}

std::vector<markup_cell> markup_line_cells(const char* line, const markup_style& style) {
    std::vector<markup_cell> cells;
    markup_prefix prefix = markup_line_prefix(line);
    if (prefix == markup_prefix::link_colours || prefix == markup_prefix::anchor) return cells;
    if (prefix == markup_prefix::pairs) {
        pair_cells(line, &cells);
        highlight(&cells, style.show);
        return cells;
    }
    byte colour = TERM_WHITE;
    int i = text_start(line, &colour);
    while (line[i]) {
        markup_link link;
        if (starts_with(line + i, "*****") && markup_parse_link(line, i, &link)) {
            byte attr = i == style.selected_at ? style.selected_attr : style.link_attr;
            marked_text(line, link.text_at, ']', attr, &cells);
            i = link.end;
        } else if (starts_with(line + i, "[[[[[") && line[i + 5]) {
            i = marked_text(line, i + 6, ']', letter_attr(line[i + 5], colour), &cells);
        } else if (starts_with(line + i, "{{{{{")) {
            // Hidden text knows no backslash escape: the first '}' ends it, and without one the
            // rest of the line is hidden.
            const char* close = std::strchr(line + i + 5, '}');
            i = close ? int(close - line) + 1 : int(std::strlen(line));
        } else {
            cells.push_back({colour, line[i]});
            i++;
        }
    }
    // Done last because it recolours finished cells, so yellow also wins over the link and
    // selection colours.
    highlight(&cells, style.show);
    return cells;
}
