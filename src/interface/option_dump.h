// Writing the options and window flags as preference lines, and reading a preference file on request.
#pragma once

// Appends the dump to the file of that name in the user folder: 0 done, -1 when it could not be read,
// written or closed (the file is then as it was).
int dump_options_to_file(const char* file);
// Asks at row `row` for a preference file (default "<savefile base>.prf") and processes it.
void load_pref_file_prompt(int row);
