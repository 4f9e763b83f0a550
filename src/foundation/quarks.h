// Quarks: small shared texts kept once and named by a 16-bit number (0 is none).
#pragma once

#include "foundation/types.h"

#define QUARK_MAX 768

// The number of an equal text already held, else a new entry's; 0 when all entries are in use.
s16 quark_add(const char* text);
// The text of quark i; the empty entry 0 for i negative or not yet used.
const char* quark_str(int i);
// Gives back every quark (start-up and tests begin from an empty table).
void quark_reset();
