// The line letters of preference files, each interpreting the text after its "X:".
#pragma once

// The handler of a line letter, NULL for a letter no line uses. A handler returns 0 when the line
// was accepted, 1 when it is an error.
using pref_line_handler = int (*)(char* rest);
pref_line_handler pref_line_handler_for(char letter);
