// Display tables that only preference files fill: the miscellaneous symbols and the list colour of
// each object type value.
#pragma once

#include "foundation/types.h"

#define MISC_SYMBOLS 256
#define TVAL_ATTRS 128

extern byte misc_attr_table[MISC_SYMBOLS];
extern char misc_char_table[MISC_SYMBOLS];
// Indexed by tval & 127.
extern byte tval_attr_table[TVAL_ATTRS];
