// The data-file reader every info parser runs: lines with nested "<:" includes, the version line,
// record headers, display lines, and errors that carry their file, line and code.
#pragma once

#include <cstddef>
#include <cstdio>

#include "foundation/types.h"

// Parser results (0 is success); parse_error_name gives their names.
#define PARSE_ERROR_GENERIC 1
#define PARSE_ERROR_OBSOLETE_FILE 2
#define PARSE_ERROR_MISSING_RECORD_HEADER 3
#define PARSE_ERROR_NON_SEQUENTIAL_RECORDS 4
#define PARSE_ERROR_INVALID_FLAG 5
#define PARSE_ERROR_UNDEFINED_DIRECTIVE 6
#define PARSE_ERROR_OUT_OF_MEMORY 7

// "parse error" ... "out of memory" for 1-7, "unknown" for anything else.
const char* parse_error_name(int code);

#define DATA_LINE_SIZE 1024
// Entry 0 is the file the loader opened; entries 1-9 come from "<:" lines.
#define DATA_INCLUDE_MAX 10
#define DATA_FILE_NAME_SIZE 256

// Index of the last record header read (-1 at start). A parser may set it back to -1 to start a
// new section's ordering.
extern s32 error_idx;
// Lines read so far minus one, over the main file and every included one (-1 at start).
extern s32 error_line;

// Where the last reader error arose.
struct data_file_error_type {
    int code;
    char file[DATA_FILE_NAME_SIZE]; // the file the line came from, as the loader or "<:" named it
    s32 line;                       // error_line at the error: the running count from 0
    s32 file_line;                  // the line's number inside that file, from 1 (0: none read)
};
extern data_file_error_type data_file_error;

// Where the reader and the name look-ups show their messages. Until the start-up installs the message
// line, they go to the log.
typedef void (*data_file_message_fn)(const char* text);
extern data_file_message_fn data_file_message_hook;
// Told the name of every file an include opens (the caches record what their parse read); may be null.
extern void (*data_file_open_hook)(const char* name);
void data_file_message(const char* text);
// Flushes the message line (the hook is given NULL), so what was shown is seen before the start-up goes on.
void data_file_message_flush();

// Makes the open file entry 0 of the include stack; the name is kept for error reports, and "<:"
// names are joined to dir (the edit folder).
void data_file_begin(FILE* file, const char* name, const char* dir);
// The next line from the file on top of the stack; an included file that ends is closed and popped.
// 0 with a line; 1 at the end of entry 0 (which the loader closes); -1 when a line cannot be read
// (overlong or a read error; data_file_error says where).
int data_file_getline(char* buffer, size_t size);
// Handles "<:name": joins the name to the folder given to data_file_begin and opens it as the new top. A file
// that cannot be opened ends the program with "Cannot open '%s' file.". Returns 0, or
// PARSE_ERROR_OUT_OF_MEMORY when nine included files are open already, PARSE_ERROR_GENERIC for a name that
// leaves the folder.
int data_file_push(const char* name);
// Closes and pops the top file; FALSE when only entry 0 is left.
bool data_file_pop();
// Number of files open on the stack above entry 0.
int data_file_include_depth();

// Records the error at the current line of the file being read and returns the code.
int data_file_fail(int code);

// The vault file also skips lines starting with "Q" or "T".
#define DATA_SKIP_Q_T 0x01

// A parser's own line handling: given every line that is not a comment, the version line or an
// include, with its letter and ":" checked. Returns 0 or a parse code.
struct data_parser {
    int (*line)(char* line, void* context);
    void* context;
    int flags; // DATA_SKIP_
};

// Runs the reading loop over an open file: resets error_idx and error_line, requires the version line
// first, follows includes, and hands every other line to the handler. The buffer holds DATA_LINE_SIZE
// bytes and keeps the last line read. Returns 0, or a code recorded in data_file_error. Includes still
// open at an error are closed; the file itself stays open.
int data_file_parse(FILE* file, const char* name, const char* dir, char* buffer, const data_parser& parser);

// Ordering rules of record headers by file.
enum data_record_order {
    DATA_ORDER_INCREASING,     // an index not above the previous one fails with 4
    DATA_ORDER_NON_DECREASING, // a lower index fails with 4; the same index reopens the record
    DATA_ORDER_ANY,
};

struct data_record_header_type {
    int index;
    char* name;    // inside the line
    bool reopened; // the same index as the previous header
};

// Reads "index:name" (the text after "N:" or the file's head letters) for an array of count records.
// Checks the index against 0..count-1 (2) and the ordering (4), then makes it error_idx. 1 for a
// missing ":" or an empty name; text before the ":" that is not a number reads as 0.
int data_file_record_header(char* text, int count, data_record_order order, data_record_header_type* out);

// What a "*" on a monster-ego display line stores: the base race's symbol or colour stays.
#define DATA_GLYPH_KEEP 127

// A display line "G:c:a": the symbol is the third character, the colour the fifth; 1 when either is
// missing or the fifth is no colour letter. With keep_star (the monster-ego file) a "*" for either
// stores DATA_GLYPH_KEEP.
int data_file_glyph(const char* line, char* symbol, byte* attr, bool keep_star = false);
