// The command line: commands typed by their names from the preference files' table.
#pragma once

#include <string>

// Edits text (len + 1 bytes) after the prompt on row 0, Tab completing command names; the editor's result.
bool get_cmdline(const char* prompt, char* text, int len);
// The help file's text: each name in the help viewer's mark-up, the entries sharing a help text together
// above it, a blank line between groups.
std::string cmdline_help_text();
