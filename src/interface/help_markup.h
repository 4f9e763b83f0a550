// The help files' mark-up: line prefixes ("#####", "|||||", "~~~~~", "&&&&&") and in-line marks
// (links "*****", colour texts "[[[[[", hidden texts "{{{{{"), read without ever passing the line's end.
#pragma once

#include <string>
#include <vector>

#include "foundation/types.h"

#define MARKUP_LINK_NAME_MAX 31

enum class markup_prefix : u8 { none, colour, link_colours, anchor, pairs };

// Which prefix the line starts with.
markup_prefix markup_line_prefix(const char* line);
// The leading decimal digits as a number, held to the int range; 0 when there are none.
int markup_number(const char* s);

// A link "*****[/k]file*anchor[text]" whose mark starts at `at` in its line.
struct markup_link {
    char file[MARKUP_LINK_NAME_MAX + 1];
    char key;    // its hot key, 0 when none
    int at;      // where its mark starts in the raw line
    int anchor;  // the anchor number to open at
    int text_at; // where its shown text starts
    int end;     // just past its closing ']' (or the line's end)
};
// The link at line[at] (which starts "*****"); false when the mark is cut short before its '[' (no file
// name end, no anchor, or a bare "/" key): the characters are then plain text.
bool markup_parse_link(const char* line, int at, markup_link* out);

struct markup_cell {
    byte attr;
    char ch;
};

// How a row is drawn: the file's link colours, the selected link (its raw position, -1 when it is on
// no link of this line) and the show text.
struct markup_style {
    byte link_attr;
    byte selected_attr;
    int selected_at;
    const char* show;
};

// The cells a line shows, its marks applied, then the show text highlighted among them in yellow
// (hidden text is no cell, so it never is). A "|||||" or "~~~~~" line shows no cells.
std::vector<markup_cell> markup_line_cells(const char* line, const markup_style& style);
// The links of a line, in order.
std::vector<markup_link> markup_line_links(const char* line);
