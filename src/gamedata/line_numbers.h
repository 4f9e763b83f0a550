// Reading the colon-separated decimal numbers of data-file lines, as "%d:%d:..." would, without its
// undefined overflow: a value beyond 32 bits keeps its low bits.
#pragma once

#include "foundation/types.h"

// Reads up to max numbers separated by ':' from text; returns how many were read. *end (when given)
// points just after the last number read.
int read_line_numbers(const char* text, s32* out, int max, const char** end = nullptr);
// One number at *cursor (a sign and digits); moves the cursor past it. FALSE when there is none.
bool read_line_number(const char** cursor, s32* out);
