// Splitting lines into fields: the delimiter tokenizer of preference and map lines, and the flag-name
// tokens of data-file flag lines. Both cut the text in place.
#pragma once

// Splits text into at most max fields at either delimiter. "'" and the character after it (or "'",
// "\" and the next one) is taken whole, even a delimiter, and the character after it becomes "'";
// "\" takes the next character whole; the last allowed field takes the rest of the line. Nothing is
// read or written past the terminator. Returns the number of fields (0 only when max < 1).
int tokenize(char* text, int max, char** tokens, char delim1, char delim2);

// A field's number as a C integer literal: decimal, "0x" hexadecimal or leading-"0" octal; text that is
// no number gives 0. FALSE for a number past 32 bits, which the line refuses.
bool token_number(const char* field, long* out);

// The next flag name of a flag line: a name ends at a space, "|" or the end; the separator is cut and
// the following spaces and "|" skipped. NULL when the cursor is at the end. A separator at the cursor
// gives an empty name.
char* flag_line_next(char** cursor);
