// The lettered chooser and the framed boxes that scripts draw prompts and messages in.
#pragma once

#include "foundation/types.h"

// Shows the title and the choices 20 to a page as "a) ..."; "+" and "-" turn the pages. The index
// chosen, or -1 for Escape. The screen under it is put back either way.
int paged_letter_menu(const char* title, const char* const* choices, int n);
// A light blue frame from (y, x) to (y + h, x + w), blank inside.
void draw_frame_box(int y, int x, int h, int w);
// A frame with the title centred on its top row and the entries from `first` inside, `marked` in
// its colour. 1 when the entries ran out before the box was full, else h - 1.
int show_list_box(int y, int x, int h, int w, const char* title, const char* const* list, int n, int first,
                  int marked, byte marked_colour);
// A three-row box centred on column x with the title on row y and the line editor below it.
bool ask_in_box(const char* title, int y, int x, char* buffer, int len);
// The text in a box centred on (y, x), or on the terminal's centre when x is -1; the key that closes it.
char show_message_box(const char* text, int y, int x);
