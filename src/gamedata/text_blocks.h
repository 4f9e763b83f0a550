// The name and text blocks of an info array: strings appended with their terminators, found by offset.
// Offset 0 is never used, so a record field holding 0 has no such string.
#pragma once

#include "foundation/types.h"

#define NAME_BLOCK_CAPACITY 40960
#define TEXT_BLOCK_CAPACITY 122880

struct text_block {
    char* data; // capacity bytes, zero-filled by the loader
    u32 capacity;
    u32 fill; // the header's name_size or text_size; points at the last string's terminator
};

// How a later description line joins the text so far.
enum text_join {
    TEXT_JOIN_PLAIN,   // directly
    TEXT_JOIN_SPACE,   // one space, unless the text so far ends with one
    TEXT_JOIN_NEWLINE, // a line break
};

void text_block_init(text_block* block, char* data, u32 capacity);
// Stores a new string and gives its offset; PARSE_ERROR_OUT_OF_MEMORY when it would not fit.
int text_block_store(text_block* block, const char* text, u32* offset);
// Extends the last stored string; PARSE_ERROR_OUT_OF_MEMORY when it would not fit.
int text_block_append(text_block* block, const char* text, text_join join);
// A description or name line: a new string when the field holds none yet, else an extension of it.
// The field's string must be the last one stored.
int text_block_add(text_block* block, u32* field, const char* text, text_join join);
// Ends a parse: the size then includes the last terminator.
void text_block_finish(text_block* block);
// The string at an offset; "" for 0 or an offset outside the filled part.
const char* text_block_at(const text_block* block, u32 offset);
