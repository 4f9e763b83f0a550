// Appending a preference dump to a file of the user folder without ever leaving it half-written.
#pragma once

#include <string>

// Appends the text to the file of that name in the user folder: 0 done, -1 when the file could not be
// read, written or closed (it is then as it was).
int pref_dump_append(const char* file, const std::string& text);
