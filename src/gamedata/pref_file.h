// Preference files: reading them with their conditions and includes, and interpreting each line.
#pragma once

#include <string>

// Includes nested deeper than this are refused, so a file that includes itself ends.
#define PREF_INCLUDE_MAX 16
// Lines are read up to this many characters.
#define PREF_LINE_MAX 1024

// Reads the file from the user folder, else the pref folder. 0 when every line was accepted, -1 when
// neither opens (nothing is shown), else the first error code, after showing where it happened.
int process_pref_file(const char* name);
// One line, changed in place: 0 accepted, 1 error ("%:" lines give the included file's result).
int process_pref_line(char* line);
// Evaluates the condition expression at *text and moves *text past it; *end_char gets the character
// that ended it (cut out of the text). "?o?o?" for an unknown operator or variable, "?x?x?" for an
// operation without its "]".
std::string pref_expression(char** text, char* end_char);
