// Setting an option by its name, as preference lines and scripts do.
#pragma once

#include "foundation/types.h"

// Stores the value into the option of exactly that name and returns its old value; a name no option has
// gives the warning "Warning, change_option could'nt find option '%s'" and 0.
byte change_option(const char* name, byte value);
