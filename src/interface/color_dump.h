// The colour dump: "V:" preference lines for every palette entry in use.
#pragma once

// Appends to the file of that name in the user folder: 0 done, -1 when it could not be written.
int dump_colors_to_file(const char* file);
