// The one number reader of every module file (data, preference and map files): a sign and digits as
// strtol reads them, with a value past 32 bits refused instead of wrapped or undefined.
#pragma once

#include "foundation/types.h"

// Reads up to max numbers separated by ':' from text; returns how many were read. *end (when given)
// points just after the last number read.
int read_line_numbers(const char* text, s32* out, int max, const char** end = nullptr);
// One number at *cursor (leading white space, a sign and digits; base 0 also takes "0x" and "0"
// prefixes); moves the cursor past it. FALSE when there is none or it does not fit 32 bits.
bool read_line_number(const char** cursor, s32* out, int base = 10);
// A whole field that is one number and nothing after it.
bool read_whole_number(const char* text, s32* out, int base = 10);
// The number a field starts with, as atoi would give it, but FALSE when the field starts with a
// number past 32 bits; a field without a number gives 0.
bool read_leading_number(const char* text, s32* out, int base = 10);
