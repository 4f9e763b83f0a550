// Engine operations written for the scripts' user interface: the temporary text file and print_hook, a
// one-key prompt, an input box and a message box centred on the screen, and lists of strings in a box.
#pragma once

#include <cstdio>

#include "foundation/types.h"

// The file script text is written into: the temporary file between make_temp_file and close_temp_file,
// or the engine's own file while it lets scripts add text to one of its outputs. An engine writer that
// borrows it puts back what it held when it is done.
extern FILE* print_hook_file;

// One key: TRUE and the key (a signed byte), or FALSE on Escape with *key left as it was.
bool get_com(const char* prompt, s8* key);

void make_temp_file();
// Closes the temporary file (only it: an engine file lent to print_hook_file is not the scripts' to close).
void close_temp_file();
void end_temp_file();
const char* get_temp_name();
// Writes the text unchanged (no format, no line end) to print_hook_file; nothing when none is open.
void print_hook(const char* text);

// A line of at most max (at most 79) characters in a box centred on the screen; "" when escaped.
const char* input_box(const char* prompt, int max);
// The text in a box centred on the screen; the key that closed it.
s8 msg_box(const char* text);

// n text slots; each filled slot owns a copy of its text. The record keeps its slot count, so a count
// or index a script gives is checked against it.
struct list_type {
    char** slots;
    s32 count;
};

// The most slots a list may have: far more than a box can show, far less than a script's count may ask.
inline constexpr s32 STRING_LIST_MAX = 65536;

// n below 0 makes an empty list; n is at most STRING_LIST_MAX (scripts are refused more).
list_type* create_list(s32 n);
// Frees the texts, the slots and the list; n beyond the list's slots is cut to them.
void delete_list(list_type* list, s32 n);
// Slot i (from 0) gets a copy of the text, freeing the one it held; an index outside the slots does nothing.
void add_to_list(list_type* list, s32 i, const char* text);
// The list in a titled box (count cut to the list's slots).
void display_list(s32 row, s32 col, s32 height, s32 width, const char* title, list_type* list, s32 count,
                  s32 first, s32 selected, s32 colour);
