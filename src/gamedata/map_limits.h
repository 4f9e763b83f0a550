// The array limits of the module's limits file: the M lines and the start-up step that reads them.
#pragma once

#include <vector>

#include "foundation/types.h"

// M lines change limits only while this is set: the limits size arrays that are made once, so a
// town, quest or script map must not change them under live data.
extern bool map_limits_allowed;

// An M line (the text after "M:"): "key:n" or "P:key:n". 0, or 1 for an error.
int map_line_limit(char* fields);

// Sets every limit back to 0, as before the first start-up; the arrays they sized must be given back
// first.
void clear_misc_limits();

// Every limit's value, to be put back after something read another module's limits over them.
struct misc_limit_values {
    std::vector<u16> values; // in the limits' own order
    s32 history;             // M:P:H
};
misc_limit_values save_misc_limits();
void restore_misc_limits(const misc_limit_values& saved);

// Reads "misc.txt" of the edit folder and sets every limit. Nonzero when the file cannot be read, a
// line fails, or a limit is left unset; the start-up then ends with "Cannot initialise misc. values".
int init_misc_limits();
